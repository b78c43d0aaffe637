// Touch handlers. A standard handler gets all touches of an event that no
// swallowing targeted handler took; a targeted handler gets touches one by
// one and only follows those it claimed by returning true from touchBegan.
#pragma once

#include "engine/director/Touch.h"

namespace loom {

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    // Targeted: return true to claim the touch (then moved/ended/cancelled follow).
    virtual bool touchBegan(Touch* touch) { (void)touch; return false; }
    virtual void touchMoved(Touch* touch) { (void)touch; }
    virtual void touchEnded(Touch* touch) { (void)touch; }
    virtual void touchCancelled(Touch* touch) { (void)touch; }

    // Standard: the touches of one event.
    virtual void touchesBegan(const TouchSet& touches) { (void)touches; }
    virtual void touchesMoved(const TouchSet& touches) { (void)touches; }
    virtual void touchesEnded(const TouchSet& touches) { (void)touches; }
    virtual void touchesCancelled(const TouchSet& touches) { (void)touches; }
};

}  // namespace loom
