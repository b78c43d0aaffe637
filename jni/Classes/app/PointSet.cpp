#include "app/PointSet.h"

PointSet* PointSet::create() {
    PointSet* set = new PointSet();
    set->autorelease();
    return set;
}

PointSet::~PointSet() {
    for (PointFlag* point : points_) point->release();
}

void PointSet::addPoint(PointFlag* point) {
    if (!point) return;
    point->retain();
    points_.push_back(point);
}

PointFlag* PointSet::at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return points_[static_cast<std::size_t>(index)];
}

int PointSet::flaggedCount() const {
    int n = 0;
    for (const PointFlag* point : points_)
        if (point->flag) ++n;
    return n;
}
