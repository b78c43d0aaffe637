#include "scenes/EndScene.h"

#include <algorithm>

#include "app/ScreenFit.h"
#include "ads/VorloAdServiceX.h"
#include "app/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "host/GoogleAnalyticsX.h"
#include "scenes/CharacterSelectionScene.h"

using namespace loom;

namespace {

constexpr int kOnBackgroundZ = 1;
constexpr int kConfettiZ = 5;
constexpr int kMenuZ = 5;
constexpr float kHopDelay = 0.3f, kHopDuration = 0.8f, kHopHeight = 0.05f;
// The replay button's centre from the right edge, in its own widths.
constexpr float kReplayInset = 0.5f;

void addConfetti(Node* layer, const char* plist, const Point& at) {
    ParticleSystem* confetti = ParticleSystem::create(plist);
    if (!confetti) return;
    confetti->setTexture(TextureCache::shared().addImage("Particles/cofetti.png"));
    confetti->setPosition(at);
    confetti->setScale(1.0f / Director::sharedDirector()->contentScaleFactor());
    confetti->setAutoRemoveOnFinish(true);
    layer->addChild(confetti, kConfettiZ);
}

void pulse(Node* node, float scale, float growFor, float shrinkFor) {
    node->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(growFor, 1.05f * scale), ScaleTo::create(shrinkFor, 0.95f * scale))));
}

}  // namespace

EndScene* EndScene::create() {
    EndScene* layer = new EndScene();
    return loom::finishCreate(layer, layer->init());
}

Scene* EndScene::scene() { return sceneWithLayer(create()); }

bool EndScene::init() {
    if (!BaseScene::init()) return false;
    setBackground("8_EndScene/bg.png");
    GoogleAnalyticsX::GA_sendScreenMeasurement("Final Screen");
    buildEndState();
    // The request is an action of this layer: leaving sooner cancels it.
    runAction(Sequence::create(FadeTo::create(1.5f, 255),
                               CallFunc::create(this, loom_callfunc_selector(EndScene::AdsDelayCallback))));
    return true;
}

void EndScene::buildEndState() {
    const Size win = Director::sharedDirector()->winSize();
    const Size bg = backgroundSize;

    Sprite* client = Sprite::create("8_EndScene/character.png");
    client->setPosition(Point(0.5f * bg.width, 0.5f * client->getContentSize().height));
    background->addChild(client, kOnBackgroundZ);
    // A happy little hop once the confetti starts.
    client->runAction(Sequence::create(DelayTime::create(kHopDelay),
                                       JumpBy::create(kHopDuration, Point(0, 0),
                                                      kHopHeight * client->getContentSize().height, 2)));

    Sprite* glow = Sprite::create("8_EndScene/glow.png");
    glow->setPosition(Point(0.5f * bg.width, 0.5f * bg.height));
    glow->setOpacity(0);
    glow->runAction(FadeIn::create(1.0f));
    background->addChild(glow, kOnBackgroundZ);
    // Once the hop and the glow's fade are over, nothing of these moves.
    keepStillFromCopy({client, glow});

    addConfetti(this, "Particles/confetti.plist", Point(win.width, 0));
    addConfetti(this, "Particles/confetti_left.plist", Point(0, 0));
    // ... and it rains over the whole screen for the first seconds.
    addConfetti(this, "Particles/confetti_rain.plist", Point(0.5f * win.width, win.height + 20));
    SoundManager::sharedSoundManager()->playConfettiSound();

    MenuItemImage* camera = imageButton("0_HUD/PauseMenu/camera-button.png", this,
                                        loom_menu_selector(BaseScene::cameraButtonCallback));
    const float fit = ScreenFit::factor();
    // Pulsing down to 0.95 of this, still a finger's size.
    const Size buttonSize = camera->getContentSize();
    const float scale = ScreenFit::targetScale(fit, Size(0.95f * buttonSize.width, 0.95f * buttonSize.height));
    camera->setPosition(Point(std::max(0.1f * win.width, 0.55f * scale * buttonSize.width), 0.7f * win.height));
    if (scale != 1.0f) camera->setScale(scale);
    pulse(camera, scale, 0.6f, 0.4f);

    MenuItemImage* home = imageButton("0_HUD/PauseMenu/home-button.png", this,
                                      loom_menu_selector(BaseScene::homeButtonCallback));
    home->setPosition(Point(camera->getPositionX(), camera->getPositionY() - scale * home->getContentSize().height));
    if (scale != 1.0f) home->setScale(scale);
    pulse(home, scale, 0.5f, 0.5f);

    MenuItemImage* replay = imageButton("8_EndScene/replay.png", this,
                                        loom_menu_selector(EndScene::gotoCharacterSelection));
    // Beside the client's legs, not over them.
    const float breath = breathingScale(replay);
    replay->setPosition(Point(win.width - kReplayInset * breath * replay->getContentSize().width,
                              std::max(0.1f * win.height, 0.5f * breath * replay->getContentSize().height)));
    runBreathing(replay);

    Menu* menu = Menu::create(replay, home, camera);
    menu->setPosition(Point(0, 0));
    addChild(menu, kMenuZ);
}

void EndScene::gotoCharacterSelection(Ref*) {
    SoundManager::sharedSoundManager()->stopAllEffects();
    fadeToNewScene(&CharacterSelectionScene::scene);
}

void EndScene::AdsDelayCallback() {
    VorloAdServiceX::sharedVorloAdServiceX()->NAS_ShowInterstitial("game_start");
}
