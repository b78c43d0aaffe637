#include "engine/scene/MenuItemLabel.h"

namespace loom {

namespace {
constexpr float kPressedZoom = 1.2f;
}

MenuItemLabel* MenuItemLabel::create(Node* label) { return create(label, nullptr, nullptr); }

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    auto* m = new MenuItemLabel();
    if (!m->init() || !m->initWithLabel(label)) {
        delete m;
        return nullptr;
    }
    m->setTarget(target, selector);
    m->autorelease();
    return m;
}

MenuItemLabel* MenuItemLabel::create(Node* label, std::function<void(Ref*)> callback) {
    MenuItemLabel* m = create(label, nullptr, nullptr);
    if (m) m->setCallback(std::move(callback));
    return m;
}

bool MenuItemLabel::initWithLabel(Node* label) {
    setLabel(label);
    originalScale_ = getScale();
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_ == label) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label_) return;
    label_->removeFromParentAndCleanup(true);
    label_->setAnchorPoint(Point(0, 0));
    label_->setPosition(Point(0, 0));
    addChild(label_);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    if (!selected_) originalScale_ = getScale();
    MenuItem::selected();
    setScale(originalScale_ * kPressedZoom);
}

void MenuItemLabel::unselected() {
    if (!selected_) return;
    MenuItem::unselected();
    setScale(originalScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (enabled_ == enabled || !label_) {
        MenuItem::setEnabled(enabled);
        return;
    }
    if (!enabled) {
        colorBackup_ = label_->getColor();
        label_->setColor(disabledColor_);
    } else {
        label_->setColor(colorBackup_);
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace loom
