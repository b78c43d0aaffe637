// ProgressTo / ProgressFromTo: animate a ProgressTimer's percentage.
// On another kind of node they do nothing.
#pragma once

#include "engine/actions/Action.h"

namespace loom {

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override { return create(duration_, to_); }

protected:
    float from_ = 0, to_ = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    void update(float t) override;
    ProgressFromTo* clone() const override { return create(duration_, from_, to_); }
    FiniteTimeAction* reverse() const override { return create(duration_, to_, from_); }

private:
    float from_ = 0, to_ = 0;
};

}  // namespace loom
