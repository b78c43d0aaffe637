#include "app/PointFlag.h"

PointFlag* PointFlag::create() {
    PointFlag* point = new PointFlag();
    return loom::finishCreate(point, point->init());
}

PointFlag* PointFlag::create(float x, float y, bool flag) {
    PointFlag* point = create();
    if (point) point->setPoint(x, y, flag);
    return point;
}

PointFlag::PointFlag(float px, float py, bool f) : x(px), y(py), flag(f) {}

PointFlag::PointFlag(const PointFlag& other) : loom::Ref(), x(other.x), y(other.y), flag(other.flag) {}

PointFlag& PointFlag::operator=(const PointFlag& other) {
    x = other.x;
    y = other.y;
    flag = other.flag;
    return *this;
}

bool PointFlag::init() {
    setPoint(0.0f, 0.0f, false);
    return true;
}

void PointFlag::setPoint(float px, float py, bool f) {
    x = px;
    y = py;
    flag = f;
}

bool PointFlag::equals(const PointFlag& other) const {
    return x == other.x && y == other.y && flag == other.flag;
}

loom::Ref* PointFlag::copyWithZone(void*) { return new PointFlag(*this); }
