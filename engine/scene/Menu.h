// Menu: a layer of MenuItems that takes touches at kMenuHandlerPriority,
// ahead of layers, and swallows the touches it claims.
//
// Touch down on an enabled, visible item highlights it (selected()); moving
// moves the highlight to the item under the finger; release over an item
// activates it (a touch that began outside every item activates nothing). Disabled or invisible items, and every item
// of a disabled or invisible menu, ignore touches.
//
// The menu sits at (0, 0) by default, so items placed in window
// coordinates show where they say:
//
//     Menu* m = Menu::create(playItem, nullptr);
//     addChild(m, 5);
#pragma once

#include "engine/scene/Layer.h"

#include <initializer_list>
#include <vector>

namespace loom {

class MenuItem;

class Menu : public Layer {
public:
    static Menu* create();
    template <typename... I>
    static Menu* create(I... items) {
        return createWithArray({static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithItem(MenuItem* item);
    // Null entries are skipped.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    MenuItem* selectedItem() const { return selectedItem_; }

    // Lay the items out in a column / row around the menu's origin.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup) override;
    void registerWithTouchDispatcher() override;
    void onExit() override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    // The enabled, visible item under a world point, front-most first.
    MenuItem* itemForTouch(const Point& worldPoint) const;

protected:
    Menu() = default;
    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selectedItem_ = nullptr;
};

}  // namespace loom
