// Instant actions: visibility changes, placement, removal and callbacks.
// They take no time; in a sequence they happen when the sequence reaches them.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Point.h"
#include "engine/base/Selectors.h"

#include <functional>

namespace loom {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
    FiniteTimeAction* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
    FiniteTimeAction* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
};

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float t) override;
    Place* clone() const override { return create(position_); }

private:
    Point position_;
};

// Removes the target from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
    RemoveSelf* clone() const override { return create(); }
};

// Calls target->selector() (the target is retained until the action goes),
// or a std::function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> fn);
    ~CallFunc() override;
    void update(float t) override;
    CallFunc* clone() const override;

protected:
    virtual void execute();
    Ref* selectorTarget_ = nullptr;
    SEL_CallFunc selector_ = nullptr;
    std::function<void()> fn_;
};

// Calls target->selector(node), node being the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> fn);
    ~CallFuncN() override;
    void update(float t) override;
    CallFuncN* clone() const override;

private:
    Ref* selectorTarget_ = nullptr;
    SEL_CallFuncN selector_ = nullptr;
    std::function<void(Node*)> fn_;
};

// Calls target->selector(object); the object is retained by the action.
class CallFuncO : public ActionInstant {
public:
    static CallFuncO* create(Ref* target, SEL_CallFuncO selector, Ref* object);
    ~CallFuncO() override;
    void update(float t) override;
    CallFuncO* clone() const override;
    Ref* getObject() const { return object_; }

private:
    Ref* selectorTarget_ = nullptr;
    SEL_CallFuncO selector_ = nullptr;
    Ref* object_ = nullptr;
};

}  // namespace loom
