/*
 * Builds a full-screen modal message box and closes it at most once. initWithText lays a white
 * panel, the two texts and an OK button over a dimmed, window-sized layer, then switches touches
 * on. Touches reach the button's menu first and the box second; the box claims whatever it is
 * offered. Pressing the button runs close, which takes the box out of the scene before telling
 * onClosed_.
 */
#include "engine/services/MessageBoxLayer.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"

namespace loom {

namespace {

// Above every menu, so the box's button wins and the scene below gets nothing.
constexpr int kBoxPriority = kMenuHandlerPriority - 1;
// Lower numbers are served first: the button sits one below the box, otherwise the box would claim
// the tap meant for its own button.
constexpr int kButtonPriority = kMenuHandlerPriority - 2;

}  // namespace

MessageBoxLayer* MessageBoxLayer::create(const std::string& title, const std::string& message,
                                         const std::string& fontName, float fontSize) {
    auto* layer = new MessageBoxLayer();
    return finishCreate(layer, layer->initWithText(title, message, fontName, fontSize));
}

bool MessageBoxLayer::initWithText(const std::string& title, const std::string& message,
                                   const std::string& fontName, float fontSize) {
    if (!LayerColor::initWithColor(Color4B{0, 0, 0, 140}, 0, 0)) return false;
    title_ = title;
    message_ = message;
    const Size win = Director::sharedDirector()->winSize();
    changeWidthAndHeight(win.width, win.height);

    // Sizes are fractions of the window. In a 1000x500 window the panel is 800x170 at (100, 165),
    // and the button's centre lands at (500, 193.9), 17% of the way up the panel.
    const float panelW = win.width * 0.8f;
    const float panelH = win.height * 0.34f;
    LayerColor* panel = LayerColor::create(Color4B{255, 255, 255, 255}, panelW, panelH);
    if (!panel) return false;
    panel->setPosition(Point((win.width - panelW) / 2, (win.height - panelH) / 2));
    addChild(panel, 1);

    // Text may be missing (no font): the box still shows and closes.
    if (Label* t = Label::create(title, fontName, fontSize * 1.2f, Size(panelW * 0.9f, 0),
                                 TextHAlignment::Center)) {
        t->setColor(Color3B{30, 30, 30});
        t->setPosition(Point(panelW / 2, panelH * 0.82f));
        panel->addChild(t, 1);
    }
    if (Label* m = Label::create(message, fontName, fontSize, Size(panelW * 0.9f, 0),
                                 TextHAlignment::Center)) {
        m->setColor(Color3B{60, 60, 60});
        m->setPosition(Point(panelW / 2, panelH * 0.55f));
        panel->addChild(m, 1);
    }

    const float buttonW = panelW * 0.3f;
    const float buttonH = panelH * 0.2f;
    LayerColor* face = LayerColor::create(Color4B{70, 130, 220, 255}, buttonW, buttonH);
    if (!face) return false;
    if (Label* ok = Label::create("OK", fontName, fontSize, Size(0, 0), TextHAlignment::Center)) {
        ok->setColor(Color3B{255, 255, 255});
        ok->setPosition(Point(buttonW / 2, buttonH / 2));
        face->addChild(ok, 1);
    }
    // The menu hangs on the box and not on the panel, so this position is in window coordinates,
    // unlike those of the labels.
    MenuItemLabel* item = MenuItemLabel::create(face, [this](Ref*) { close(); });
    if (!item) return false;
    item->setPosition(Point(win.width / 2, (win.height - panelH) / 2 + panelH * 0.17f));
    Menu* menu = Menu::create(item);
    if (!menu) return false;
    menu->setTouchPriority(kButtonPriority);
    addChild(menu, 2);
    button_ = item;

    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kBoxPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Uses the same priority and swallowing as initWithText sets; change both together.
void MessageBoxLayer::registerWithTouchDispatcher() {
    Director::sharedDirector()->touchDispatcher()->addTargetedDelegate(this, kBoxPriority, true);
}

// Claims every touch that the button did not, so the scene below is modal.
bool MessageBoxLayer::touchBegan(Touch*) { return true; }

void MessageBoxLayer::close() {
    // The flag is set before anything else runs, so a second tap, or a callback that calls close
    // again, does nothing.
    if (closed_) return;
    closed_ = true;
    retain();  // the callback may outlive the parent's reference
    removeFromParent();
    if (onClosed_) onClosed_(this);
    release();
}

}  // namespace loom
