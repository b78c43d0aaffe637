// ArmsScene: the forearm treatment — shave the long hair, lay wax, take wax
// and short hair off with the spatula. Opened from the character selection,
// to which it returns when finished.
#pragma once

#include "treatments/TreatmentScene.h"

class ArmsScene : public TreatmentScene {
public:
    static ArmsScene* create();
    static loom::Scene* scene();
    bool init() override;

protected:
    void setCharacter() override;
    void setContent() override;
    loom::Scene* freshScene() override { return scene(); }
    bool clientIsStill() const override { return true; }
    // The client's hand and fingers, which the hint hand leaves free.
    std::vector<loom::Rect> handKeepClear() const override;

private:
    ArmsScene() = default;
};
