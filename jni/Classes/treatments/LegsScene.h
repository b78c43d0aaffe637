// LegsScene: the leg treatment — the same three steps as the arms, with the
// client standing at the right edge and the tools coming in from the left.
#pragma once

#include "treatments/TreatmentScene.h"

class LegsScene : public TreatmentScene {
public:
    static LegsScene* create();
    static loom::Scene* scene();
    bool init() override;

protected:
    void setCharacter() override;
    void setContent() override;
    loom::Scene* freshScene() override { return scene(); }
    bool clientIsStill() const override { return true; }

private:
    LegsScene() = default;
};
