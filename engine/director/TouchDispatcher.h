// TouchDispatcher: hands touch events to handlers.
//
// Targeted handlers come first, ordered by priority (lower first; among
// equal priorities the one registered last is asked first, so a panel
// opened over a menu, or a menu registered after a modal background at the
// same priority, gets the touch before what lies under it). A targeted handler that claims a
// touch in touchBegan gets its moves and end; if it swallows, nobody after
// it sees that touch. Standard handlers then get the remaining touches of
// the event as one set, also ordered by priority.
//
// Menus register at kMenuHandlerPriority, ahead of layers (priority 0).
// Handlers added or removed while an event is dispatched take effect for
// the next event; a removed handler is not called again even within the
// current event. Registered delegates that are Ref objects are retained.
#pragma once

#include "engine/director/Touch.h"

#include <vector>

namespace loom {

class TouchDelegate;
class Ref;

constexpr int kMenuHandlerPriority = -128;

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;

    // Off while transitions run: events are dropped.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void touchesBegan(const TouchSet& touches);
    void touchesMoved(const TouchSet& touches);
    void touchesEnded(const TouchSet& touches);
    void touchesCancelled(const TouchSet& touches);

    // Takes a claimed touch away from every other targeted handler (they get
    // touchCancelled); a scroll view does this once a drag starts.
    void claimTouchExclusively(Touch* touch, TouchDelegate* owner);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate;
        Ref* ref;  // the delegate as a Ref, retained; may be null
        int priority;
        bool targeted;
        bool swallows;
        bool removed = false;
        std::vector<Touch*> claimed;
    };
    void dispatch(const TouchSet& touches, Phase phase);
    void add(Handler h);
    void applyPending();
    static void releaseHandler(Handler& h);

    std::vector<Handler> handlers_;  // targeted then standard, by priority, newest first among equals
    std::vector<Handler> pending_;
    TouchSet remaining_;
    int dispatching_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace loom
