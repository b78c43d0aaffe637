#include "desktop/ButtonFinder.h"

#include "desktop/SceneDumper.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace silkora::desktop {
namespace {

bool showsText(const loom::Node& node, const std::string& text) {
    if (auto* label = dynamic_cast<const loom::Label*>(&node); label && label->getString() == text) return true;
    for (const loom::Node* child : node.getChildren()) {
        if (showsText(*child, text)) return true;
    }
    return false;
}

bool matches(const loom::MenuItem& item, const std::string& name) {
    if (auto* sprite = dynamic_cast<const loom::MenuItemSprite*>(&item)) {
        if (auto* normal = dynamic_cast<const loom::Sprite*>(sprite->getNormalImage())) {
            if (SceneDumper::pictureName(normal->getTexture()) == name) return true;
        }
    }
    return showsText(item, name);
}

// Walks shown nodes in drawing order; the last match is the one on top.
void walk(loom::Node& node, bool menuEnabled, const std::string& name, loom::Node*& found) {
    if (!node.isVisible()) return;
    if (auto* menu = dynamic_cast<loom::Menu*>(&node)) menuEnabled = menu->isEnabled();
    if (auto* item = dynamic_cast<loom::MenuItem*>(&node)) {
        if (menuEnabled && item->isEnabled() && matches(*item, name)) found = item;
    }
    for (loom::Node* child : node.getChildren()) walk(*child, menuEnabled, name, found);
}

}  // namespace

bool ButtonFinder::find(loom::Node* running, const std::string& name, loom::Point& at) {
    loom::Node* found = nullptr;
    if (loom::Node* overlay = loom::Director::sharedDirector()->notificationNode()) {
        walk(*overlay, true, name, found);
    }
    if (!found && running) walk(*running, true, name, found);
    if (!found) return false;
    const auto& size = found->getContentSize();
    at = found->convertToWorldSpace(loom::Point(size.width / 2, size.height / 2));
    return true;
}

}  // namespace silkora::desktop
