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
    const char* cleanPicture;  // the part once it is finished
    float x, y;  // fractions of the window
    SEL_MenuHandler callback;
};

const PartButton kParts[] = {
    {"2_CharacterSelection/arms.png", "2_CharacterSelection/arms_done.png", 0.25f, 0.6f, loom_menu_selector(CharacterSelectionScene::armsSceneCallback)},
    {"2_CharacterSelection/legs.png", "2_CharacterSelection/legs_done.png", 0.75f, 0.7f, loom_menu_selector(CharacterSelectionScene::legsSceneCallback)},
    {"2_CharacterSelection/back.png", "2_CharacterSelection/back_done.png", 0.25f, 0.2f, loom_menu_selector(CharacterSelectionScene::backSceneCallback)},
    {"2_CharacterSelection/face.png", "2_CharacterSelection/face_done.png", 0.75f, 0.3f, loom_menu_selector(CharacterSelectionScene::faceSceneCallback)},
};
constexpr int kPartCount = 4;

// The lock sits in the middle of the card; the tick in its top right
// corner, so that the finished part's clean picture shows.
void addBadge(Node* button, const char* picture, const Point& at = Point(0.5f, 0.5f)) {
    Sprite* badge = Sprite::create(picture);
    const Size size = button->getContentSize();
    badge->setPosition(Point(at.x * size.width, at.y * size.height));
    button->addChild(badge, 0, CharacterSelectionScene::kBadgeTag);
}

const Point kTickCorner(0.86f, 0.86f);

// The star pill of the background: four star places, as fractions of the
// background picture, filled from the left.
constexpr float kStarX0 = 210.0f / 768, kStarDx = 66.0f / 768, kStarY = 948.0f / 1024;
constexpr float kFirstStarDelay = 0.3f, kStarInterval = 0.35f;

// Leaving for a treatment: effects stop, the click plays, the fade starts.
void openTreatment(Scene* (*makeScene)(), const char* folder) {
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopAllEffects();
    sound->playButtonClick();
    BaseScene::fadeToNewScene(makeScene, folder);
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
    fillStars();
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
    finishedParts = 0;
    for (int i = 0; i < kPartCount; ++i) {
        if (status[i] != 0) continue;
        if (i > 0) markDone(i - 1, fit);
        auto* current = static_cast<MenuItem*>(partsMenu->getChildByTag(i));
        current->removeChildByTag(kBadgeTag);
        current->setEnabled(true);
        current->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(1.0f, 1.25f * fit), ScaleTo::create(0.8f, fit))));
    }
    // The face is the last part; the bath finishes it.
    if (GameManager::sharedGameManager()->bathDone && status[kPartCount - 1] == 0) markDone(kPartCount - 1, fit);
}

void CharacterSelectionScene::markDone(int part, float fit) {
    auto* done = static_cast<MenuItemImage*>(partsMenu->getChildByTag(part));
    done->removeChildByTag(kBadgeTag);
    done->stopAllActions();
    done->setScale(fit);
    done->setNormalImageFile(kParts[part].cleanPicture);
    done->setSelectedImageFile(kParts[part].cleanPicture);
    addBadge(done, "2_CharacterSelection/tick.png", kTickCorner);
    ++finishedParts;
}

void CharacterSelectionScene::fillStars() {
    if (!background) return;
    const Size bg = backgroundSize;
    for (int k = 0; k < finishedParts && k < kPartCount; ++k) {
        Sprite* star = Sprite::create("2_CharacterSelection/star.png");
        star->setPosition(Point((kStarX0 + k * kStarDx) * bg.width, kStarY * bg.height));
        star->setScale(0.0f);
        star->setTag(kStarTag);
        background->addChild(star, 1);
        // One after the other, each with a little overshoot.
        star->runAction(Sequence::create(DelayTime::create(kFirstStarDelay + k * kStarInterval),
                                         EaseBackOut::create(ScaleTo::create(0.4f, 1.0f))));
    }
}

void CharacterSelectionScene::AdsDelayCallback() {
    VorloAdServiceX::sharedVorloAdServiceX()->NAS_ShowInterstitial("game_start");
}

void CharacterSelectionScene::armsSceneCallback(Ref*) { openTreatment(&ArmsScene::scene, "3_ArmsScene"); }

void CharacterSelectionScene::legsSceneCallback(Ref*) { openTreatment(&LegsScene::scene, "4_LegsScene"); }

void CharacterSelectionScene::backSceneCallback(Ref*) { openTreatment(&BackScene::scene, "5_BackScene"); }

void CharacterSelectionScene::faceSceneCallback(Ref*) { openTreatment(&FaceScene::scene, "6_FaceScene"); }

void CharacterSelectionScene::replayButtonCallback(Ref*) {}
void CharacterSelectionScene::nextBtnPressed(Ref*) {}
void CharacterSelectionScene::prevBtnPressed(Ref*) {}
