#include "treatments/ArmsScene.h"

#include "app/DataProvider.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace loom;

namespace {
constexpr int kToolZ = 4;
}

ArmsScene* ArmsScene::create() {
    ArmsScene* scene = new ArmsScene();
    return loom::finishCreate(scene, scene->init());
}

Scene* ArmsScene::scene() { return sceneWithLayer(create()); }

bool ArmsScene::init() { return initTreatment("3_ArmsScene/bg.png", "Arms Wax Screen"); }

void ArmsScene::setCharacter() {
    character = Sprite::create("3_ArmsScene/character.png");
    const Size size = character->getContentSize();
    character->setPosition(Point(0.5f * size.width, 0.5f * size.height));
    background->addChild(character, 0);
}

void ArmsScene::setContent() {
    eraseBlend = kEraseBlend;
    toolHomeRatio = Point(0.7f, 0.76f);

    drawLayer = makeDrawLayer("3_ArmsScene/Treatment/long-hair.png");
    const Size layer = drawLayer->getContentSize();
    drawLayer->setPosition(Point(0.5f * layer.width, 0.55f * layer.height));
    background->addChild(drawLayer, 0);

    addHairRemovalSteps({"3_ArmsScene/Treatment/long-hair.png", "3_ArmsScene/Treatment/small-hair.png",
                         "3_ArmsScene/Treatment/wax.png", /*toolsFromRight=*/true, kToolZ,
                         &DataProvider::getArmsSceneCollisionPoints, TreatmentStep::HitMapping::Direct});
}
