#include "engine/scene/MenuItemSprite.h"

namespace loom {

namespace {
constexpr int kNormalZ = 0, kSelectedZ = 1, kDisabledZ = 2;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected) {
    return create(normal, selected, nullptr, nullptr, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    auto* m = new MenuItemSprite();
    if (!m->init() || !m->initWithNodes(normal, selected, disabled)) {
        delete m;
        return nullptr;
    }
    m->setTarget(target, selector);
    m->autorelease();
    return m;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, std::function<void(Ref*)> callback) {
    MenuItemSprite* m = create(normal, selected, nullptr, nullptr, nullptr);
    if (m) m->setCallback(std::move(callback));
    return m;
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled) {
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::swapImage(Node*& slot, Node* image, int zOrder) {
    if (slot == image) return;
    if (image) {
        // The image's own placement is replaced by the item's frame.
        image->removeFromParentAndCleanup(true);
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        addChild(image, zOrder);
    }
    if (slot) removeChild(slot, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    swapImage(normal_, image, kNormalZ);
    if (normal_) setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    swapImage(selected_image_, image, kSelectedZ);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    swapImage(disabled_, image, kDisabledZ);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && selected_ && selected_image_)
        shown = selected_image_;
    for (Node* n : {normal_, selected_image_, disabled_})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace loom
