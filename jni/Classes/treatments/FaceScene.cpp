#include "treatments/FaceScene.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include "app/DataProvider.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "treatments/BathroomScene.h"

using namespace loom;

namespace {

constexpr int kToolZ = 4;

// The messy hair thins as it is combed, but never quite vanishes before the
// step ends and fades it.
constexpr uint8_t kMessyHairFloor = 10;

enum Step { kComb = 0, kPluck = 1, kWax = 2, kStrip = 3 };

// A uniform number in [0, 1).
float unitRandom() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }

}  // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

FaceScene* FaceScene::create() {
    FaceScene* scene = new FaceScene();
    return loom::finishCreate(scene, scene->init());
}

Scene* FaceScene::scene() { return sceneWithLayer(create()); }

FaceScene::~FaceScene() {
    for (Sprite* hair : hairs) hair->release();
}

bool FaceScene::init() { return initTreatment("6_FaceScene/bg.png", "Face Wax Screen"); }

Point FaceScene::clientToBackground(const Point& inClient) const {
    return background->convertToNodeSpace(character->convertToWorldSpace(inClient));
}

void FaceScene::setCharacter() {
    character = Sprite::create("6_FaceScene/character.png");
    const Size client = character->getContentSize();
    character->setPosition(Point(0.5f * client.width, 0.5f * client.height));
    background->addChild(character, 0);

    messyHair = Sprite::create("6_FaceScene/messed_up_hair.png");
    messyHair->setPosition(clientToBackground(Point(0.5f * client.width, 0.6f * client.height)));
    background->addChild(messyHair, 0);
}

void FaceScene::setContent() {
    eraseBlend = kEraseBlend;
    toolHomeRatio = Point(0.5f, 0.1f);

    comb = addTool("Tools/comb.png", /*fromRight=*/true, kToolZ);
    tweezers = addTool("Tools/tweezer.png", /*fromRight=*/true, kToolZ);
    const Size tweezersSize = tweezers->getContentSize();
    const float tipSide = 0.05f * tweezersSize.width;
    tweezersTip = LayerColor::create(Color4B{150, 150, 0, 0}, tipSide, tipSide);
    tweezersTip->setPosition(Point(0.1f * tweezersSize.width, 0.1f * tweezersSize.height));
    tweezers->addChild(tweezersTip);

    addStrayHairs();

    const Size client = character->getContentSize();
    drawLayer = makeDrawLayer("6_FaceScene/Treatment/face-wax.png");
    drawLayer->setPosition(Point(0.5f * client.width, 0.5f * client.height));
    background->addChild(drawLayer, 1);
    const Size layer = drawLayer->getContentSize();

    faceHair = Sprite::create("6_FaceScene/Treatment/face-hair.png");
    faceHair->setPosition(
        background->convertToNodeSpace(drawLayer->convertToWorldSpace(Point(0.5f * layer.width, 0.4f * layer.height))));
    background->addChild(faceHair, 0);

    waxStick = addTool("Tools/wax_stick.png", /*fromRight=*/true, kToolZ);
    waxStickTip = makeLayerPicture("Tools/wax_stick_tip.png", BlendFunc::premultiplied());
    waxTexture = makeLayerTexture(true, 3);
    waxImage = makeLayerPicture("6_FaceScene/Treatment/face-wax.png", BlendFunc::premultiplied());
    waxImage->setPosition(Point(0.5f * layer.width, 0.45f * layer.height));
    // Wax is laid through the wax picture: the layer never shows outside it.
    waxTexture->setShownBounds(picturePartsInLayer(waxImage));

    // Combing and plucking draw nothing and flag no points: their rows give
    // the shared mechanism the tool to grab, drag and send home.
    TreatmentStep combing;
    combing.tool = comb;
    combing.fadeOnComplete = messyHair;
    combing.sparkleOn = messyHair;
    combing.grabSound = &SoundManager::playCombSound;
    TreatmentStep plucking;
    plucking.tool = tweezers;
    plucking.sparkleOn = faceHair;

    TreatmentStep waxing;
    waxing.tool = waxStick;
    waxing.tip = waxStickTip;
    waxing.stroke = TreatmentStep::Stroke::LayWax;
    waxing.target = waxTexture;
    waxing.mapping = TreatmentStep::HitMapping::Layer;
    waxing.points = &DataProvider::getFaceMustacheCollisionPoints;
    PointSet* sample = DataProvider::getFaceMustacheCollisionPoints();
    // Whole per cent per point, the remainder dropped.
    waxing.progressPerPoint = static_cast<float>(100 / sample->count());
    waxing.grabSound = &SoundManager::playCreamRubSound;

    steps = {combing, plucking, waxing, TreatmentStep::strips(loom_menu_selector(FaceScene::faceStripButtonCallback))};

    // The whole face, cheeks and ears, stays in view: on the narrowest
    // frames everything laid on the client comes in smaller.
    std::vector<Node*> art = {character, messyHair, faceHair, drawLayer};
    art.insert(art.end(), hairs.begin(), hairs.end());
    const float left = character->boundingBox().minX() + kFaceSpan[0] * client.width;
    const float right = character->boundingBox().minX() + kFaceSpan[1] * client.width;
    placeArtIntoView(art, left, right, kFaceMargin * backgroundSize.height);
}

void FaceScene::addStrayHairs() {
    const char* picture = "Tools/one-hair-texture-for-particle.png";
    const Size client = character->getContentSize();
    const float hairWidth = Sprite::create(picture)->getContentSize().width;
    for (int i = 0; i < kHairCount; ++i) {
        Sprite* hair = Sprite::create(picture);
        // Rooted at the bottom right, so each leans from where it grows.
        hair->setAnchorPoint(Point(1, 0));
        hair->setPosition(clientToBackground(Point(0.47f * client.width + i * 0.12f * hairWidth, 0.7f * client.height)));
        if (arc4random() % 2 == 1) hair->setFlipX(true);
        hair->setScale(0.3f + unitRandom());
        hair->setRotation((2 * unitRandom() - 1) * 15);
        background->addChild(hair, 0);
        hair->retain();
        hairs.push_back(hair);
    }
    hairTotal = static_cast<int>(hairs.size());
}

Scene* FaceScene::sceneAfterTreatment() { return BathroomScene::scene(); }

// ---------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------

void FaceScene::enableTouches() {
    setTouchEnabled(true);
    if (stripButton) stripButton->setEnabled(true);
    stripPicker = nullptr;
}

// ---------------------------------------------------------------------------
// The strip
// ---------------------------------------------------------------------------

void FaceScene::faceStripButtonCallback(Ref*) {
    stripButton->setEnabled(false);
    if (stripPicker) {
        stripPicker->removeFromParentWithAnimation();
        stripPicker = nullptr;
    }
    const std::vector<FaceStrip*>& strips = GameManager::sharedGameManager()->faceStrips;
    openStripPicker(std::vector<BaseItem*>(strips.begin(), strips.end()),
                    static_cast<PopupLayer::SEL_ItemPicked>(&FaceScene::faceStripItemSelected));
}

void FaceScene::faceStripItemSelected(BaseItem* item) {
    if (!takeChosenStrip(item)) {
        stripButton->setEnabled(true);
        return;
    }
    faceStrip = Sprite::create(item->getInGameImageName());
    if (!faceStrip) {
        // Without its picture the strip cannot be laid; another can be picked.
        stripButton->setEnabled(true);
        return;
    }
    faceStrip->setPosition(faceHair->getPosition());
    faceStrip->setScale(faceHair->getScale());
    background->addChild(faceStrip, 3);
    showIndicatorAtNode(faceStrip);
    MenuItemImage* button = stripButton;
    sendStripButtonAway([button]() { button->setVisible(false); });
    setTouchEnabled(true);
}

void FaceScene::pullFaceStrip() {
    // Once it is flying off, further touches must not pull it (and finish
    // the scene) a second time.
    if (!faceStrip->isVisible() || faceStrip->numberOfRunningActions() > 0) return;
    pullStripOff(faceStrip, [this]() { gotoNextMode(); });
    hidePointer();
    if (waxTexture) waxTexture->getSprite()->setVisible(false);
    faceHair->setVisible(false);
    // The moustache is hidden now: the sparkle's sound plays, its stars do not show.
    addSparkle(faceHair);
}

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

void FaceScene::touchesBegan(const TouchSet& touches) {
    if (gameMode == kStrip) {
        // Anywhere on the screen, not only on the strip.
        if (!touches.empty() && faceStrip) pullFaceStrip();
        return;
    }
    TreatmentScene::touchesBegan(touches);
}

void FaceScene::afterToolMoved(const TreatmentStep&) {
    if (gameMode == kComb) combMove();
    if (gameMode == kPluck) pluckMove();
}

void FaceScene::combMove() {
    if (!comb->boundingBox().intersectsRect(messyHair->boundingBox())) return;
    if (progressPercent >= kCombGoal) return;
    progressPercent += kCombPerMove;
    if (progressTimer) progressTimer->setPercentage(progressPercent);
    if (messyHair->getOpacity() >= kMessyHairFloor) messyHair->setOpacity(messyHair->getOpacity() - 1);
}

Rect FaceScene::tweezersHitBox() const {
    // The jaws catch what lies around their point, a box of a fair share
    // of the tweezers' size, so that no hair needs pixel aim.
    const Rect tip = tweezersTip->boundingBox();
    const float half = 0.5f * kCatchShare * tweezers->getContentSize().width;
    const Point centre(tip.midX(), tip.midY());
    const Point a = background->convertToNodeSpace(tweezers->convertToWorldSpace(Point(centre.x - half, centre.y - half)));
    const Point b = background->convertToNodeSpace(tweezers->convertToWorldSpace(Point(centre.x + half, centre.y + half)));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

void FaceScene::pluckMove() {
    const bool pointerHidden = !pointer || !pointer->isVisible();
    if (pointerHidden && !hairs.empty()) showIndicatorAtNode(hairs.back());

    const Rect box = tweezersHitBox();
    for (auto it = hairs.begin(); it != hairs.end(); ++it) {
        Sprite* hair = *it;
        if (!hair->boundingBox().intersectsRect(box)) continue;
        SoundManager::sharedSoundManager()->playPluckHairSound();
        // The list's reference keeps the hair alive while it changes parent.
        hair->removeFromParent();
        const Size tip = tweezersTip->getContentSize();
        hair->setPosition(Point(0.5f * tip.width, 0.5f * tip.height));
        tweezersTip->addChild(hair);
        hairs.erase(it);
        hair->release();
        progressPercent = static_cast<float>(hairTotal - static_cast<int>(hairs.size())) / hairTotal * 100;
        if (progressTimer) progressTimer->runAction(ProgressTo::create(0.15f, progressPercent));
        return;
    }
}

bool FaceScene::isStepGoalMet() const {
    if (gameMode == kComb) return progressPercent >= kCombGoal;
    if (gameMode == kPluck) return hairs.empty();
    return TreatmentScene::isStepGoalMet();
}

