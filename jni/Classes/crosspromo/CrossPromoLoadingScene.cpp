#include "crosspromo/CrossPromoLoadingScene.h"

#include "crosspromo/CrossPromoX.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"

using namespace loom;

CrossPromoLoadingScene* CrossPromoLoadingScene::create(Scene* target) {
    auto* layer = new CrossPromoLoadingScene();
    return loom::finishCreate(layer, layer->initWithTarget(target));
}

CrossPromoLoadingScene::~CrossPromoLoadingScene() {
    CrossPromoX::loadingSceneDestroyed(this);
    if (targetScene) targetScene->release();
}

bool CrossPromoLoadingScene::initWithTarget(Scene* target) {
    if (!BaseScene::init()) return false;
    targetScene = target;
    if (targetScene) targetScene->retain();

    setBackground(PlayGameScene::backgroundPicture());
    const float factor = Director::sharedDirector()->getContentScaleFactor();
    const Size win = Director::sharedDirector()->winSize();
    message = Label::create("Loading...", "Images/CrossPromoX/Vani.ttf", 36 / factor);
    message->setColor(Color3B{0, 0, 0});
    // In the middle of the background's upper panel, where the play-game
    // scene shows the game.
    message->setPosition(Point(0.5f * win.width, 0.5f * win.height + 0.135f * backgroundSize.height));
    addChild(message, 1);
    message->runAction(RepeatForever::create(
        Sequence::create(FadeTo::create(0.6f, 90), FadeTo::create(0.6f, 255))));
    return true;
}

void CrossPromoLoadingScene::onEnter() {
    BaseScene::onEnter();
    scheduleUpdate();
}

void CrossPromoLoadingScene::update(float dt) {
    shownSeconds += dt;
    const bool signedIn = CrossPromoX::sharedCrossPromoX()->signedIn;
    if (shownSeconds >= kMostSeconds || (signedIn && shownSeconds >= kLeastSeconds)) moveToNextScene();
}

void CrossPromoLoadingScene::moveToNextScene() {
    if (movedOn) return;
    movedOn = true;
    unscheduleUpdate();
    CrossPromoX* controller = CrossPromoX::sharedCrossPromoX();
    Scene* next = controller->playGameSceneOn ? controller->CPX_showPlayGameSceneFromServer(targetScene) : targetScene;
    fadeToScene(next);
}
