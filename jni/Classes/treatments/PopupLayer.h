// PopupLayer: the strip picker of the back and face treatments. It drops in
// from the top of the screen with the strips of one catalogue in a two
// column grid that scrolls vertically, padlocks on the locked ones, and
// rises away again when a strip is picked or the cross is pressed. What a
// locked pick means is the owner's business: the picker reports every pick.
//
//     PopupLayer* picker = PopupLayer::create(
//         this, static_cast<PopupLayer::SEL_ItemPicked>(&BackScene::backstripItemSelected),
//         loom_callfuncO_selector(BackScene::stripPickerClosed), items);
//     addChild(picker, 25);
//
// The owner is not retained: it must outlive the picker (a scene and the
// picker it holds as a child do).
#pragma once

#include <vector>

#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

namespace loom {
class MenuItem;
class ScrollView;
class Sprite;
}  // namespace loom

class BaseItem;

class PopupLayer : public loom::Layer {
public:
    using SEL_ItemPicked = void (loom::Ref::*)(BaseItem*);

    // The items are retained until the picker is destroyed.
    static PopupLayer* create(loom::Ref* target, SEL_ItemPicked itemSelector, loom::SEL_CallFuncO closeSelector,
                              const std::vector<BaseItem*>& items);
    ~PopupLayer() override;
    bool init() override;

    void setBackground();
    void setScrollView();
    // Builds the grid of strip buttons; runs each time the picker enters.
    void populateScrollView();
    // The strip the hint hand points at: the first that can be used.
    loom::MenuItem* hintTarget() const;
    // How long the picker takes to drop in (and to rise away).
    static constexpr float kSlideDuration = 1.0f;

    void onEnter() override;

    // A strip button's action; taps on buttons scrolled out of sight are ignored.
    void menuItemCallback(loom::Ref* sender);
    void closeButtonCallback(loom::Ref* sender = nullptr);
    // Rises off the top of the screen in 1 s, then leaves its parent.
    void removeFromParentWithAnimation(loom::Ref* sender = nullptr);

    loom::Size winSize;
    loom::Sprite* popupBackground = nullptr;
    loom::ScrollView* stripScroller = nullptr;
    // One button per strip, in catalogue order (retained).
    std::vector<loom::MenuItem*> stripButtons;
    loom::Ref* pickTarget = nullptr;
    SEL_ItemPicked itemSelector = nullptr;
    loom::SEL_CallFuncO closeSelector = nullptr;
    std::vector<BaseItem*> stripItems;  // retained

private:
    PopupLayer() = default;
    void releaseButtons();
    bool closing_ = false;
};
