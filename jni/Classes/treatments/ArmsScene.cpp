/*
 * Sets up an arm waxing screen on top of a common treatment base: it supplies the background,
 * places the client picture and the hair layer on it, and registers the hair removal steps with
 * their pictures and collision points. It also reports the screen area around the hand that should
 * stay uncovered.
 */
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
    // The vertical factor is slightly above one half: a layer 400 high is placed at y 220 instead
    // of 200.
    drawLayer->setPosition(Point(0.5f * layer.width, 0.55f * layer.height));
    background->addChild(drawLayer, 0);

    addHairRemovalSteps({"3_ArmsScene/Treatment/long-hair.png", "3_ArmsScene/Treatment/small-hair.png",
                         "3_ArmsScene/Treatment/wax.png", /*toolsFromRight=*/true, kToolZ,
                         &DataProvider::getArmsSceneCollisionPoints, TreatmentStep::HitMapping::Direct});
}

std::vector<Rect> ArmsScene::handKeepClear() const {
    // In the client picture's frame, which is the background's own (the
    // client may be baked into it, or moved with the hair on a narrow frame).
    const Node* frame = character ? static_cast<const Node*>(character) : background;
    if (!frame) return {};
    const Size c = frame->getContentSize();
    const Point a = frame->convertToWorldSpace(Point(0.46f * c.width, 0.68f * c.height));
    const Point b = frame->convertToWorldSpace(Point(0.71f * c.width, 0.93f * c.height));
    // The size comes from the two converted corners, so the frame's scale is included. An unscaled
    // 1000 by 1000 frame gives a 250 by 250 rectangle.
    return {Rect(a, Size(b.x - a.x, b.y - a.y))};
}
