// CharacterSelectionScene: the four body parts of the client (arms, legs,
// back, face). Open parts can be pressed: finished ones carry a tick, the
// part to do next pulses, locked ones carry a lock. Rebuilt from
// GameManager::sceneStatus every time it is created; asks for a
// "game_start" interstitial 1.5 s after it was made.
#pragma once

#include "scenes/BaseScene.h"

class CharacterSelectionScene : public BaseScene {
public:
    static CharacterSelectionScene* create();
    static loom::Scene* scene();

    bool init() override;

    // No control of this screen reaches these.
    void replayButtonCallback(loom::Ref* sender = nullptr) override;
    void nextBtnPressed(loom::Ref* sender = nullptr) override;
    void prevBtnPressed(loom::Ref* sender = nullptr) override;

    void armsSceneCallback(loom::Ref* sender);
    void legsSceneCallback(loom::Ref* sender);
    void backSceneCallback(loom::Ref* sender);
    void faceSceneCallback(loom::Ref* sender);
    void AdsDelayCallback();

    static constexpr int kBadgeTag = 4;
    static constexpr int kPartsMenuZ = 150;
    static constexpr int kStarTag = 5;  // the filled stars on the background

    // Items tagged 0 arms, 1 legs, 2 back, 3 face (the sceneStatus order).
    loom::Menu* partsMenu = nullptr;
    // Parts shown as finished (ticked, clean), and so stars filled.
    int finishedParts = 0;

protected:
    CharacterSelectionScene() = default;
    void buildButtons();
    void applyProgress();
    // A finished part: its clean picture, the tick, no pulse.
    void markDone(int part, float fit);
    // One star per finished part pops in, one after the other.
    void fillStars();
};
