// BackScene: the back treatment, in three steps — lay wax over the back
// with the wax stick, take wax and hair off with the spatula, then pick a
// strip design, four strips are laid down the back and the player pulls
// them off from the lowest up. Opened from the character selection, to
// which it returns when finished.
//
// Every step is a row of the treatment mechanism; the strip step's row
// brings the strip button in, and the step uses the strip building blocks:
//
//     setGameMode(2)            -> the hair is hidden, the strip button comes
//                                  in, touches stay off
//     backstripButtonCallback   -> the picker opens over the scene
//     backstripItemSelected     -> four strips on the back, touches on
//     touchesBegan on a strip   -> the lowest is pulled off, checkStripsStatus
#pragma once

#include <vector>

#include "treatments/TreatmentScene.h"

namespace loom {
class Sprite;
}

class BaseItem;

class BackScene : public TreatmentScene {
public:
    enum Step { kWaxStep = 0, kSpatulaStep = 1, kStripStep = 2 };
    static constexpr int kStripCount = 4;

    static BackScene* create();
    static loom::Scene* scene();
    ~BackScene() override;

    bool init() override;
    void setGameMode(int mode) override;
    // Also the picker's closed callback: forgets the picker, touches on.
    void enableTouches() override;
    void touchesBegan(const loom::TouchSet& touches) override;

    void backstripButtonCallback(loom::Ref* sender = nullptr);
    void backstripItemSelected(BaseItem* item);
    // Points at the lowest strip left, or finishes once none is left.
    void checkStripsStatus();

    loom::Sprite* waxStick = nullptr;
    loom::Sprite* spatula = nullptr;
    loom::Sprite* waxStickTip = nullptr;
    loom::Sprite* spatulaTip = nullptr;
    loom::Sprite* backHairImage = nullptr;
    loom::Sprite* table = nullptr;
    // Where the wax picture lies in the layers.
    std::vector<loom::Rect> waxParts;
    // The strips still on the back, top first (each retained).
    std::vector<loom::Sprite*> strips;
    // Set when a free design has been laid; later picks are ignored.
    bool designChosen = false;

protected:
    void setCharacter() override;
    void setContent() override;
    loom::Scene* freshScene() override { return scene(); }

private:
    BackScene() = default;
    // Strip sprites, from a point of the client's own space.
    void layStrips(const std::string& picture);
};
