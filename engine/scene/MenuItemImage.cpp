#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace loom {

MenuItemImage* MenuItemImage::create() {
    auto* m = new MenuItemImage();
    return finishCreate(m, m->init());
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected) {
    return create(normal, selected, "", nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Ref* target,
                                     SEL_MenuHandler selector) {
    return create(normal, selected, "", target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
    auto* m = new MenuItemImage();
    if (!m->init() || !m->initWithFiles(normal, selected, disabled)) {
        delete m;
        return nullptr;
    }
    m->setTarget(target, selector);
    m->autorelease();
    return m;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     std::function<void(Ref*)> callback) {
    MenuItemImage* m = create(normal, selected, "", nullptr, nullptr);
    if (m) m->setCallback(std::move(callback));
    return m;
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected,
                                  const std::string& disabled) {
    return initWithNodes(Sprite::create(normal), selected.empty() ? nullptr : Sprite::create(selected),
                         disabled.empty() ? nullptr : Sprite::create(disabled));
}

void MenuItemImage::setNormalImageFile(const std::string& path) { setNormalImage(Sprite::create(path)); }
void MenuItemImage::setSelectedImageFile(const std::string& path) { setSelectedImage(Sprite::create(path)); }
void MenuItemImage::setDisabledImageFile(const std::string& path) { setDisabledImage(Sprite::create(path)); }

}  // namespace loom
