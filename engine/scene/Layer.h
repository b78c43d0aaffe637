// Layer: a window-sized node that can receive touches and keys.
//
// Touch: setTouchEnabled(true) registers the layer while it is running.
// In TouchMode::AllAtOnce (the default) it gets touchesBegan/Moved/Ended/
// Cancelled with every touch of an event; in TouchMode::OneByOne it gets
// touchBegan (return true to claim) and the claimed touch's moves and end,
// at its touch priority, swallowing claimed touches when setSwallowsTouches.
// Keypad: setKeypadEnabled(true) delivers keyBackClicked / keyMenuClicked.
//
// A modal layer (setModal(true)) owns the screen while it is running and
// shown: it claims and swallows every touch that reaches it, at
// kMenuHandlerPriority, so the menus and layers registered before it (the
// screen beneath) get none. What registers after it, its own menus and
// scroll views among them (children register after their parent), is
// asked first and works as usual. Panels, pickers, prompts and gates are
// modal layers:
//
//     panel->setModal(true);        // in the panel's init
//     screen->addChild(panel, 80);  // from now on the panel owns the screen
//
// A layer's anchor is its centre but, by default, not counted in its
// position (ignoreAnchorPointForPosition(false) positions it by the centre).
#pragma once

#include "engine/director/KeypadDelegate.h"
#include "engine/director/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace loom {

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    // Turns touches on, one by one, at kMenuHandlerPriority, swallowing (or
    // back to the layer's default, off, when false). Set it before the
    // layer runs: turned on while running, the layer registers anew, ahead
    // of the menus its children registered already.
    void setModal(bool modal);
    bool isModal() const { return modal_; }
    // A modal layer claims every touch while it and its parents are shown.
    bool touchBegan(Touch* touch) override;

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Registers with the touch dispatcher by the mode, priority and
    // swallowing set; override to register differently.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

protected:
    Layer();
    void unregisterTouch();

    bool touchEnabled_ = false;
    bool touchRegistered_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool keypadRegistered_ = false;
    bool modal_ = false;
};

}  // namespace loom
