#include "scenes/CharacterSelectionScene.h"

#include "ads/VorloAdServiceX.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "host/GoogleAnalyticsX.h"
#include "treatments/ArmsScene.h"
#include "treatments/BackScene.h"
#include "treatments/FaceScene.h"
#include "treatments/LegsScene.h"
#include "app/ScreenFit.h"

using namespace loom;

namespace {

struct PartButton {
    const char* picture;
    float x, y;  // fractions of the window
    SEL_MenuHandler callback;
};

const PartButton kParts[] = {
    {"2_CharacterSelection/arms.png", 0.25f, 0.6f, loom_menu_selector(CharacterSelectionScene::armsSceneCallback)},
    {"2_CharacterSelection/legs.png", 0.75f, 0.7f, loom_menu_selector(CharacterSelectionScene::legsSceneCallback)},
    {"2_CharacterSelection/back.png", 0.25f, 0.2f, loom_menu_selector(CharacterSelectionScene::backSceneCallback)},
    {"2_CharacterSelection/face.png", 0.75f, 0.3f, loom_menu_selector(CharacterSelectionScene::faceSceneCallback)},
};
constexpr int kPartCount = 4;

void addBadge(Node* button, const char* picture) {
    Sprite* badge = Sprite::create(picture);
    const Size size = button->getContentSize();
    badge->setPosition(Point(0.5f * size.width, 0.5f * size.height));
    button->addChild(badge, 0, CharacterSelectionScene::kBadgeTag);
}

// Leaving for a treatment: effects stop, the click plays, the fade starts.
void openTreatment(Node* scene) {
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopAllEffects();
    sound->playButtonClick();
    BaseScene::fadeToScene(scene);
}

}  // namespace

CharacterSelectionScene* CharacterSelectionScene::create() {
    CharacterSelectionScene* layer = new CharacterSelectionScene();
    return loom::finishCreate(layer, layer->init());
}

Scene* CharacterSelectionScene::scene() { return sceneWithLayer(create()); }

bool CharacterSelectionScene::init() {
    if (!BaseScene::init()) return false;
    setKeypadEnabled(true);
    setBackground("2_CharacterSelection/bg.png");
    GoogleAnalyticsX::GA_sendScreenMeasurement("Character Selection");
    buildButtons();
    applyProgress();
    // The request is an action of this layer: leaving sooner cancels it.
    runAction(Sequence::create(
        FadeTo::create(1.5f, 255),
        CallFunc::create(this, loom_callfunc_selector(CharacterSelectionScene::AdsDelayCallback))));
    return true;
}

void CharacterSelectionScene::buildButtons() {
    const Size win = Director::sharedDirector()->winSize();
    const float fit = ScreenFit::factor();
    std::vector<MenuItem*> items;
    for (int tag = 0; tag < kPartCount; ++tag) {
        const PartButton& part = kParts[tag];
        MenuItemImage* button = imageButton(part.picture, this, part.callback);
        button->setPosition(Point(part.x * win.width, part.y * win.height));
        button->setScale(1.2f * fit);
        button->setTag(tag);
        items.push_back(button);
    }
    partsMenu = Menu::createWithArray(items);
    partsMenu->setPosition(Point(0, 0));
    addChild(partsMenu, kPartsMenuZ);

    for (MenuItem* button : items) {
        addBadge(button, "2_CharacterSelection/lock.png");
        button->setEnabled(false);
    }
}

void CharacterSelectionScene::applyProgress() {
    const int* status = GameManager::sharedGameManager()->sceneStatus;
    const float fit = ScreenFit::factor();
    for (int i = 0; i < kPartCount; ++i) {
        if (status[i] != 0) continue;
        if (i > 0) {
            auto* done = static_cast<MenuItem*>(partsMenu->getChildByTag(i - 1));
            done->removeChildByTag(kBadgeTag);
            done->stopAllActions();
            done->setScale(fit);
            addBadge(done, "2_CharacterSelection/tick.png");
        }
        auto* current = static_cast<MenuItem*>(partsMenu->getChildByTag(i));
        current->removeChildByTag(kBadgeTag);
        current->setEnabled(true);
        current->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(1.0f, 1.25f * fit), ScaleTo::create(0.8f, fit))));
    }
}

void CharacterSelectionScene::AdsDelayCallback() {
    VorloAdServiceX::sharedVorloAdServiceX()->NAS_ShowInterstitial("game_start");
}

void CharacterSelectionScene::armsSceneCallback(Ref*) { openTreatment(ArmsScene::scene()); }

void CharacterSelectionScene::legsSceneCallback(Ref*) { openTreatment(LegsScene::scene()); }

void CharacterSelectionScene::backSceneCallback(Ref*) { openTreatment(BackScene::scene()); }

void CharacterSelectionScene::faceSceneCallback(Ref*) { openTreatment(FaceScene::scene()); }

void CharacterSelectionScene::replayButtonCallback(Ref*) {}
void CharacterSelectionScene::nextBtnPressed(Ref*) {}
void CharacterSelectionScene::prevBtnPressed(Ref*) {}
