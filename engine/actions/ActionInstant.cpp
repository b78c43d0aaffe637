/*
 * Carries out its effects in update(), which ignores the progress value: an effect happens once
 * per call, whenever the parent action or the manager makes that call. Factories hand back
 * autoreleased objects, so whoever runs an action must retain it. The callback actions also hold
 * references to their receiver from create() until the destructor, and clone() goes back through
 * create(), so a copy takes references of its own.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace loom {

namespace {
// A template so that each create() gets its concrete type back without a cast.
template <typename T>
T* autoreleased(T* a) {
    a->autorelease();
    return a;
}
}  // namespace

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
FiniteTimeAction* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
void ToggleVisibility::update(float) {
    // Reads the state when it runs, not when it is created: two toggles in a row leave the node as
    // it was.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Point& position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------
// Callbacks
// ---------------------------------------------------------------------------

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    auto* a = new CallFunc();
    // The callback may run long after create(); this reference keeps the receiver alive until
    // then. The destructor gives it back.
    assignRetained(a->selectorTarget_, target);
    a->selector_ = selector;
    return autoreleased(a);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

CallFunc::~CallFunc() { releaseAndClear(selectorTarget_); }

CallFunc* CallFunc::clone() const {
    // Tests fn_ first, as execute() does, so the copy calls the same thing as the original.
    return fn_ ? create(fn_) : create(selectorTarget_, selector_);
}

void CallFunc::update(float) { execute(); }

// Virtual, so a subclass can change what update() triggers. With neither a function nor a complete
// receiver and selector pair it does nothing.
void CallFunc::execute() {
    if (fn_)
        fn_();
    else if (selectorTarget_ && selector_)
        (selectorTarget_->*selector_)();
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    auto* a = new CallFuncN();
    assignRetained(a->selectorTarget_, target);
    a->selector_ = selector;
    return autoreleased(a);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

CallFuncN::~CallFuncN() { releaseAndClear(selectorTarget_); }

CallFuncN* CallFuncN::clone() const { return fn_ ? create(fn_) : create(selectorTarget_, selector_); }

void CallFuncN::update(float) {
    // The callback gets target_ as it stands on entry, null included.
    Node* node = target_;
    if (fn_)
        fn_(node);
    else if (selectorTarget_ && selector_)
        (selectorTarget_->*selector_)(node);
}

CallFuncO* CallFuncO::create(Ref* target, SEL_CallFuncO selector, Ref* object) {
    auto* a = new CallFuncO();
    assignRetained(a->selectorTarget_, target);
    a->selector_ = selector;
    assignRetained(a->object_, object);
    return autoreleased(a);
}

CallFuncO::~CallFuncO() {
    releaseAndClear(selectorTarget_);
    releaseAndClear(object_);
}

CallFuncO* CallFuncO::clone() const { return create(selectorTarget_, selector_, object_); }

void CallFuncO::update(float) {
    // object_ is passed on unchecked, so a callback created with a null object must accept null.
    if (selectorTarget_ && selector_) (selectorTarget_->*selector_)(object_);
}

}  // namespace loom
