// VorloHouseAdsBGX: the dimmed background behind the house interstitial. It
// claims and swallows every touch offered to it, at the menus' priority;
// registered before the interstitial's menus, it is asked after them, so
// only the interstitial's buttons react while it is up.
#pragma once

#include "engine/scene/LayerColor.h"

class VorloHouseAdsBGX : public loom::LayerColor {
public:
    static VorloHouseAdsBGX* create();
    bool init() override;

    // Leaves the touch dispatcher; idempotent.
    void unregisterTouches();
    // Off the stage (hidden, or gone with its scene) it stops swallowing,
    // so a scene change under the interstitial cannot leave the game deaf.
    void onExit() override;

    bool touchBegan(loom::Touch* touch) override;
    void touchMoved(loom::Touch* touch) override;
    void touchEnded(loom::Touch* touch) override;
    void touchCancelled(loom::Touch* touch) override;

protected:
    VorloHouseAdsBGX() = default;
    bool registered_ = false;
};
