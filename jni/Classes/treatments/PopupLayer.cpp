#include "treatments/PopupLayer.h"

#include <algorithm>

#include "app/BaseItem.h"
#include "app/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "app/ScreenFit.h"

using namespace loom;

namespace {

constexpr const char* kBackgroundPicture = "Grid/background.png";
constexpr const char* kClosePicture = "Grid/cross.png";
constexpr const char* kTilePicture = "Grid/base.png";
constexpr const char* kLockPicture = "2_CharacterSelection/lock.png";

void disableMenus(Node* node) {
    if (auto* menu = dynamic_cast<Menu*>(node)) menu->setEnabled(false);
    for (Node* child : node->getChildren()) disableMenus(child);
}

}  // namespace

PopupLayer* PopupLayer::create(Ref* target, SEL_ItemPicked itemSelector, SEL_CallFuncO closeSelector,
                               const std::vector<BaseItem*>& items) {
    PopupLayer* popup = new PopupLayer();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->pickTarget = target;
    popup->itemSelector = itemSelector;
    popup->closeSelector = closeSelector;
    for (BaseItem* item : items) {
        if (!item) continue;
        item->retain();
        popup->stripItems.push_back(item);
    }
    popup->autorelease();
    return popup;
}

PopupLayer::~PopupLayer() {
    releaseButtons();
    for (BaseItem* item : stripItems) item->release();
}

void PopupLayer::releaseButtons() {
    for (MenuItem* button : stripButtons) button->release();
    stripButtons.clear();
}

bool PopupLayer::init() {
    if (!Layer::init()) return false;
    winSize = Director::sharedDirector()->getWinSize();
    ignoreAnchorPointForPosition(false);
    setPosition(Point(0.5f * winSize.width, 0.5f * winSize.height));
    // The picker owns the screen while it is there: only its strips, its
    // scrolling and its cross take touches.
    setModal(true);
    setBackground();
    setScrollView();
    return true;
}

// ---------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------

void PopupLayer::setBackground() {
    popupBackground = Sprite::create(kBackgroundPicture);
    const Size size = popupBackground->getContentSize();
    setContentSize(size);
    popupBackground->setPosition(Point(0.5f * size.width, 0.5f * size.height));
    addChild(popupBackground);

    MenuItemImage* close =
        MenuItemImage::create(kClosePicture, kClosePicture, this, loom_menu_selector(PopupLayer::closeButtonCallback));
    close->setPosition(Point(size.width, size.height));
    Menu* menu = Menu::create(close);
    menu->setPosition(Point(0, 0));
    popupBackground->addChild(menu, 2);
    // The cross stands out by half its width on either side.
    const float fit = ScreenFit::panelScale(size.width + close->getContentSize().width);
    if (fit < 1.0f) setScale(fit);
    close->setScale(ScreenFit::targetScale(1, close->getContentSize(), fit));
}

void PopupLayer::setScrollView() {
    const Size size = popupBackground->getContentSize();
    stripScroller = ScrollView::create(Size(size.width, 0.9f * size.height));
    stripScroller->setPosition(Point(0, 0.05f * size.height));
    stripScroller->setDirection(ScrollViewDirection::Vertical);
    stripScroller->setBounceable(true);
    popupBackground->addChild(stripScroller);
}

// ---------------------------------------------------------------------------
// Grid
// ---------------------------------------------------------------------------

void PopupLayer::populateScrollView() {
    const Size frame = popupBackground->getContentSize();
    const Size tile = Sprite::create(kTilePicture)->getContentSize();
    const int n = static_cast<int>(stripItems.size());
    const int x0 = static_cast<int>(0.28f * frame.width);
    const int y0 = static_cast<int>(0.6f * tile.height);
    const int dx = static_cast<int>(1.15f * tile.width);
    const int dy = static_cast<int>(1.125f * tile.height);

    // A second entry builds a fresh grid rather than stacking a second one.
    releaseButtons();
    Node* content = stripScroller->getContainer();
    content->removeAllChildren();

    Menu* menu = Menu::create();
    menu->setPosition(Point(0, 0));
    for (int i = 0; i < n; ++i) {
        BaseItem* item = stripItems[static_cast<size_t>(i)];
        const std::string grid = item->getGridImageName();
        MenuItemImage* button =
            MenuItemImage::create(grid, grid, this, loom_menu_selector(PopupLayer::menuItemCallback));
        if (!button) continue;
        button->setPosition(Point(static_cast<float>(x0 + (i % 2) * dx), static_cast<float>(y0 + (i / 2) * dy)));
        // The whole tile takes the tap, not only the strip's picture on it.
        const Size picture = button->getContentSize();
        const Size area(std::max(picture.width, tile.width), std::max(picture.height, tile.height));
        const Point inset(0.5f * (area.width - picture.width), 0.5f * (area.height - picture.height));
        button->setContentSize(area);
        for (Node* image : {button->getNormalImage(), button->getSelectedImage()})
            if (image) image->setPosition(inset);

        Sprite* base = Sprite::create(kTilePicture);
        base->setPosition(Point(0.5f * area.width, 0.5f * area.height));
        button->addChild(base, -1);
        if (item->locked) {
            Sprite* lock = Sprite::create(kLockPicture);
            lock->setPosition(Point(inset.x + 0.5f * picture.width, inset.y + 0.5f * lock->getContentSize().height));
            button->addChild(lock, 1);
        }
        menu->addChild(button);
        button->retain();
        stripButtons.push_back(button);
    }
    content->addChild(menu, 1);

    // The grid glides up into place while the picker drops in. The offset
    // is taken from the container's size before it is set below.
    stripScroller->setContentOffset(Point(0, -0.66f * stripScroller->getContentSize().height), false);
    stripScroller->setContentOffsetInDuration(Point(0, 0), kSlideDuration);
    stripScroller->setContentSize(Size(frame.width, 1.15f * tile.height * static_cast<float>(n / 2)));
}

MenuItem* PopupLayer::hintTarget() const {
    for (size_t i = 0; i < stripButtons.size() && i < stripItems.size(); ++i)
        if (!stripItems[i]->locked) return stripButtons[i];
    return stripButtons.empty() ? nullptr : stripButtons.front();
}

void PopupLayer::onEnter() {
    Layer::onEnter();
    populateScrollView();
    const Size size = getContentSize();
    setPosition(Point(0.5f * winSize.width, winSize.height + 0.5f * size.height));
    runAction(EaseSineOut::create(MoveTo::create(kSlideDuration, Point(0.5f * winSize.width, 0.5f * winSize.height))));
}

// ---------------------------------------------------------------------------
// Picking and closing
// ---------------------------------------------------------------------------

void PopupLayer::menuItemCallback(Ref* sender) {
    // Once the picker is on its way out, further taps must not report a
    // second pick to an owner that has already acted on the first.
    if (closing_) return;
    MenuItem* button = dynamic_cast<MenuItem*>(sender);
    if (!button || !stripScroller->isNodeVisible(button)) return;
    const auto found = std::find(stripButtons.begin(), stripButtons.end(), button);
    if (found == stripButtons.end()) return;
    const size_t index = static_cast<size_t>(found - stripButtons.begin());
    if (index >= stripItems.size()) return;

    BaseItem* item = stripItems[index];
    SoundManager::sharedSoundManager()->playStripPickSound();
    // The owner may release the last other reference to the picker.
    retain();
    if (pickTarget && itemSelector) (pickTarget->*itemSelector)(item);
    removeFromParentWithAnimation();
    release();
}

void PopupLayer::closeButtonCallback(Ref*) {
    if (closing_) return;
    SoundManager::sharedSoundManager()->playPanelCloseSound();
    retain();
    if (pickTarget && closeSelector) (pickTarget->*closeSelector)(nullptr);
    removeFromParentWithAnimation();
    release();
}

void PopupLayer::removeFromParentWithAnimation(Ref*) {
    if (closing_) return;
    closing_ = true;
    // On its way out it leaves the screen to the scene, and its buttons
    // take no more taps.
    setModal(false);
    disableMenus(this);
    const Point above(getPositionX(), winSize.height + getContentSize().height);
    runAction(Sequence::create(EaseBackIn::create(MoveTo::create(kSlideDuration, above)), RemoveSelf::create()));
}
