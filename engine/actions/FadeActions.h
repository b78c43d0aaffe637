// Opacity and visibility over time: FadeIn (0 to 255), FadeOut (255 to 0),
// FadeTo (from the current opacity), TintTo (colour), Blink.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"

#include <cstdint>

namespace loom {

class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;
    FadeIn* clone() const override { return create(duration_); }
    FiniteTimeAction* reverse() const override;
};

class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;
    FadeOut* clone() const override { return create(duration_); }
    FiniteTimeAction* reverse() const override;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(duration_, to_); }

private:
    uint8_t from_ = 255, to_ = 255;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(duration_, to_.r, to_.g, to_.b); }

private:
    Color3B from_, to_;
};

// Toggles visibility `blinks` times over the duration; the original
// visibility comes back when it stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override { return create(duration_, blinks_); }

private:
    unsigned int blinks_ = 1;
    bool originalVisible_ = true;
};

}  // namespace loom
