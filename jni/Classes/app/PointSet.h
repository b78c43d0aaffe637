// PointSet: an ordered, reference-counted list of target points. It holds a
// reference to each point; a scene keeps one reference to the set for a step.
//
//     PointSet* points = DataProvider::getArmsSceneCollisionPoints();  // autoreleased
//     points->retain();
//     for (PointFlag* p : *points) { ... }
#pragma once

#include <cstddef>
#include <vector>

#include "app/PointFlag.h"

class PointSet : public loom::Ref {
public:
    static PointSet* create();

    ~PointSet() override;

    void addPoint(PointFlag* point);  // retained
    int count() const { return static_cast<int>(points_.size()); }
    PointFlag* at(int index) const;  // nullptr outside the list
    int flaggedCount() const;
    // Flagged points needed to finish a step: 90 per cent, rounded down.
    int requiredCount() const { return count() * 90 / 100; }

    std::vector<PointFlag*>::const_iterator begin() const { return points_.begin(); }
    std::vector<PointFlag*>::const_iterator end() const { return points_.end(); }

private:
    PointSet() = default;
    std::vector<PointFlag*> points_;
};
