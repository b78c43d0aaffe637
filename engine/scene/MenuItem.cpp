#include "engine/scene/MenuItem.h"

namespace loom {

MenuItem::MenuItem() = default;

MenuItem::~MenuItem() = default;

MenuItem* MenuItem::create() { return create(nullptr, nullptr); }

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    auto* m = new MenuItem();
    if (!m->init()) {
        delete m;
        return nullptr;
    }
    m->setTarget(target, selector);
    m->autorelease();
    return m;
}

MenuItem* MenuItem::create(std::function<void(Ref*)> callback) {
    MenuItem* m = create(nullptr, nullptr);
    if (m) m->setCallback(std::move(callback));
    return m;
}

bool MenuItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    // Not retained: the target is usually the layer that owns the menu, and
    // a retain would keep every scene alive through its own buttons.
    target_ = target;
    selector_ = selector;
}

void MenuItem::setCallback(std::function<void(Ref*)> callback) { callback_ = std::move(callback); }

void MenuItem::activate() {
    if (!enabled_) return;
    retain();  // the callback may remove this item
    if (callback_)
        callback_(this);
    else if (target_ && selector_)
        (target_->*selector_)(this);
    release();
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

Rect MenuItem::rect() const { return boundingBox(); }

}  // namespace loom
