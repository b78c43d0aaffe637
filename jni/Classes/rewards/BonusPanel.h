// BonusPanel: what the daily bonus board and the bonus messages share. A
// transparent, window-sized colour layer that owns the screen while it is
// there (a modal layer: the screen beneath takes no touches), and the close
// callback pair: an owner and a member function of it, called after the
// closing shrink only when both are set.
#pragma once

#include "engine/scene/LayerColor.h"

class BonusPanel : public loom::LayerColor {
public:
    loom::Ref* closeTarget = nullptr;              // not owned; may be none
    loom::SEL_CallFuncO closeSelector = nullptr;   // may be none

protected:
    BonusPanel() = default;
    bool initPanel(loom::Ref* target, loom::SEL_CallFuncO selector);
    // A 0.25 s shrink to nothing (bounce in-out), then `then` on this panel.
    void shrinkAway(loom::SEL_CallFunc then);
    // Tells the owner (with no sender), then leaves the scene with cleanup.
    void notifyOwnerAndRemove();
};
