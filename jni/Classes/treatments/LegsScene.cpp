#include "treatments/LegsScene.h"

#include "app/DataProvider.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace loom;

namespace {
constexpr int kToolZ = 4;
}

LegsScene* LegsScene::create() {
    LegsScene* scene = new LegsScene();
    return loom::finishCreate(scene, scene->init());
}

Scene* LegsScene::scene() { return sceneWithLayer(create()); }

bool LegsScene::init() { return initTreatment("4_LegsScene/bg.png", "Legs Wax Screen"); }

void LegsScene::setCharacter() {
    character = Sprite::create("4_LegsScene/character.png");
    const Size size = character->getContentSize();
    // Flush with the right edge.
    character->setPosition(Point(backgroundSize.width - 0.5f * size.width, 0.5f * size.height));
    background->addChild(character, 0);
}

void LegsScene::setContent() {
    eraseBlend = kEraseBlend;
    toolHomeRatio = Point(0.12f, 0.45f);

    drawLayer = makeDrawLayer("4_LegsScene/Treatment/long-hair.png");
    drawLayer->setPosition(Point(0.57f * backgroundSize.width, character->getPositionY()));
    background->addChild(drawLayer, 0);

    addHairRemovalSteps({"4_LegsScene/Treatment/long-hair.png", "4_LegsScene/Treatment/small-hair.png",
                         "4_LegsScene/Treatment/wax.png", /*toolsFromRight=*/false, kToolZ,
                         &DataProvider::getLegsSceneCollisionPoints, TreatmentStep::HitMapping::Direct});
}
