// Touch: one finger. Locations are in points with the origin at the bottom
// left of the window (GLView turns platform pixels into these).
#pragma once

#include "engine/base/Point.h"
#include "engine/base/Ref.h"

#include <vector>

namespace loom {

class Touch : public Ref {
public:
    static Touch* create(int id, const Point& location);

    int getID() const { return id_; }
    const Point& getLocation() const { return location_; }
    const Point& getPreviousLocation() const { return previous_; }
    const Point& getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }

    // The platform moves the finger: the old location becomes the previous one.
    void setLocation(const Point& location);

private:
    Touch(int id, const Point& location) : id_(id), location_(location), previous_(location), start_(location) {}
    int id_;
    Point location_, previous_, start_;
};

// The touches of one event.
using TouchSet = std::vector<Touch*>;

}  // namespace loom
