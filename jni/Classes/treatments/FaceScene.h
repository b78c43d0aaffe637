// FaceScene: the face treatment, in four steps — comb the messy hair into
// place, pluck the stray hairs on the forehead with the tweezers, wax the
// moustache, and pull the wax off with a face strip picked from the strip
// picker. Opened from the character selection; when finished it goes on to
// the bathroom.
//
// Every step is a row of the treatment mechanism (the last a strip step,
// played with the strip building blocks). Combing and
// plucking count something of their own (combing moves, hairs left): after
// the held tool has followed the finger, combMove() or pluckMove() acts on
// its new place, and isStepGoalMet() answers for those two steps.
#pragma once

#include <vector>

#include "treatments/TreatmentScene.h"

namespace loom {
class LayerColor;
class MenuItemImage;
class Sprite;
}  // namespace loom

class BaseItem;

class FaceScene : public TreatmentScene {
public:
    static FaceScene* create();
    static loom::Scene* scene();
    ~FaceScene() override;

    bool init() override;

    void enableTouches() override;

    // The strip step: the button opens the picker of face strips; a chosen
    // strip covers the moustache and a touch anywhere pulls it off.
    void faceStripButtonCallback(loom::Ref* sender = nullptr);
    void faceStripItemSelected(BaseItem* item);

    void touchesBegan(const loom::TouchSet& touches) override;

    // One move of the held comb or tweezers, after the tool has followed
    // the finger.
    void combMove();
    void pluckMove();
    // The tweezers' hit box in the background's space.
    loom::Rect tweezersHitBox() const;

    // Combing stops counting here; it is also the step's goal.
    static constexpr float kCombGoal = 99.0f;
    static constexpr float kCombPerMove = 0.5f;
    static constexpr int kHairCount = 30;
    // The side of the tweezers' catch box, as a share of their width.
    static constexpr float kCatchShare = 0.2f;
    // The face from cheek to cheek, ears included, as shares of the client
    // picture's width, and the room it keeps from the window's sides, as a
    // share of the height.
    static constexpr float kFaceSpan[2] = {0.1f, 0.9f};
    static constexpr float kFaceMargin = 0.01f;

    loom::Sprite* messyHair = nullptr;
    loom::Sprite* comb = nullptr;
    loom::Sprite* tweezers = nullptr;
    loom::LayerColor* tweezersTip = nullptr;
    loom::Sprite* waxStick = nullptr;
    loom::Sprite* waxStickTip = nullptr;
    loom::Sprite* faceHair = nullptr;
    // The hairs not yet plucked, left to right (each retained).
    std::vector<loom::Sprite*> hairs;
    int hairTotal = 0;
    // The strip laid over the moustache, once one is chosen.
    loom::Sprite* faceStrip = nullptr;

protected:
    void setCharacter() override;
    void setContent() override;
    loom::Scene* freshScene() override { return scene(); }
    loom::Scene* sceneAfterTreatment() override;
    const char* folderAfterTreatment() const override { return "7_BathroomScene"; }
    bool isStepGoalMet() const override;
    void afterToolMoved(const TreatmentStep& step) override;

private:
    FaceScene() = default;
    void addStrayHairs();
    void pullFaceStrip();
    loom::Point clientToBackground(const loom::Point& inClient) const;
};
