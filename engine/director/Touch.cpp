#include "engine/director/Touch.h"

namespace loom {

Touch* Touch::create(int id, const Point& location) {
    auto* t = new Touch(id, location);
    t->autorelease();
    return t;
}

void Touch::setLocation(const Point& location) {
    previous_ = location_;
    location_ = location;
}

}  // namespace loom
