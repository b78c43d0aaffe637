// PointFlag: a target point of a treatment step, as fractions of the
// background sprite's content size (origin bottom left), and whether the
// current step's tool tip has touched it.
#pragma once

#include "engine/base/Ref.h"

class PointFlag : public loom::Ref {
public:
    static PointFlag* create();
    static PointFlag* create(float x, float y, bool flag);

    PointFlag() = default;
    PointFlag(float x, float y, bool flag);
    PointFlag(const PointFlag& other);
    PointFlag& operator=(const PointFlag& other);

    virtual bool init();
    void setPoint(float x, float y, bool flag);
    // Exact comparison of all three fields.
    bool equals(const PointFlag& other) const;
    // A new point with the same fields, owned by the caller.
    loom::Ref* copyWithZone(void* zone) override;

    float x = 0.0f;
    float y = 0.0f;
    bool flag = false;
};
