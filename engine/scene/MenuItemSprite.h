// MenuItemSprite: an item showing one of three nodes (usually sprites):
// the normal image, the selected image while pressed (falls back to the
// normal one), the disabled image while disabled (likewise). The item's
// size is the normal image's; the images are its children.
#pragma once

#include "engine/scene/MenuItem.h"

namespace loom {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected);
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                  SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, std::function<void(Ref*)> callback);
    bool initWithNodes(Node* normal, Node* selected, Node* disabled);

    // Replacing an image at run time (a sound button swapping its picture).
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_image_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    void swapImage(Node*& slot, Node* image, int zOrder);
    void updateImagesVisibility();
    Node* normal_ = nullptr;
    Node* selected_image_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace loom
