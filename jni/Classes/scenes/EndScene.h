// EndScene: the last screen of a visit. The finished client with a glow,
// confetti from both bottom corners with applause, and three pulsing
// buttons: photo, home, and another visit (the character selection).
// Asks for a "game_start" interstitial 1.5 s after it was made.
#pragma once

#include "scenes/BaseScene.h"

class EndScene : public BaseScene {
public:
    static EndScene* create();
    static loom::Scene* scene();

    bool init() override;

    void gotoCharacterSelection(loom::Ref* sender);
    void AdsDelayCallback();

protected:
    EndScene() = default;
    void buildEndState();
};
