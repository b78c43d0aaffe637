#include "treatments/BackScene.h"

#include "app/BaseItem.h"
#include "app/DataProvider.h"
#include "app/GameManager.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/OpaqueCover.h"

using namespace loom;

namespace {
constexpr int kToolZ = 3;
// The top strip's centre, as a fraction of the client's height, and the
// distance between strips in strip heights.
constexpr float kFirstStripRatio = 0.65f;
constexpr float kStripSpacing = 1.1f;
}  // namespace

BackScene* BackScene::create() {
    BackScene* scene = new BackScene();
    return loom::finishCreate(scene, scene->init());
}

Scene* BackScene::scene() { return sceneWithLayer(create()); }

BackScene::~BackScene() {
    for (Sprite* strip : strips) strip->release();
}

bool BackScene::init() { return initTreatment("5_BackScene/bg.png", "Back Wax Screen"); }

// ---------------------------------------------------------------------------
// Contents
// ---------------------------------------------------------------------------

void BackScene::setCharacter() {
    character = Sprite::create("5_BackScene/character.png");
    character->setPosition(Point(0.5f * backgroundSize.width, 0.5f * character->getContentSize().height));
    background->addChild(character, 0);
}

void BackScene::setContent() {
    eraseBlend = kEraseBlend;
    toolHomeRatio = Point(0.5f, 0.15f);

    // Added after the client, so drawn over its lower part.
    table = Sprite::create("6_FaceScene/table.png");
    table->setPosition(Point(0.5f * backgroundSize.width, 0.5f * table->getContentSize().height));
    background->addChild(table, 0);
    // Opaque but for its rim: what is drawn under it need not be.
    OpaqueCover::shared().keep(table);

    drawLayer = makeDrawLayer("5_BackScene/Treatment/back-hair.png");
    drawLayer->setPosition(Point(0.5f * backgroundSize.width, character->getPositionY()));
    background->addChild(drawLayer, 0);

    waxStick = addTool("Tools/wax_stick.png", /*fromRight=*/false, kToolZ);
    waxStickTip = makeLayerPicture("Tools/wax_stick_tip.png", BlendFunc::premultiplied());
    waxTexture = makeLayerTexture(true, 2);
    waxImage = makeLayerPicture("5_BackScene/Treatment/wax.png", BlendFunc::premultiplied());

    spatula = addTool("Tools/spatula.png", /*fromRight=*/false, kToolZ);
    spatulaTip = makeLayerPicture("Tools/spatula_tip.png", eraseBlend);
    backHairImage = makeLayerPicture("5_BackScene/Treatment/back-hair.png", BlendFunc::premultiplied());
    backHairTexture = makeLayerTexture(true, 1);
    backHairTexture->drawPictureWhenReady(backHairImage);
    // Wax is laid through the wax picture and baked onto the hair, which is
    // only taken away: neither layer ever shows outside those pictures, and
    // the hair's outside its own until the wax is baked onto it.
    waxParts = picturePartsInLayer(waxImage);
    waxTexture->setShownBounds(waxParts);
    backHairTexture->setShownBounds(picturePartsInLayer(backHairImage));

    PointSet* (*backPoints)() = &DataProvider::getBackSceneCollisionPoints;
    PointSet* sample = backPoints();
    const int count = sample ? sample->count() : 0;
    // A real share per point: all 21 points make exactly 100.
    const float progressPerPoint = count > 0 ? 100.0f / static_cast<float>(count) : 0.0f;

    TreatmentStep wax;
    wax.tool = waxStick;
    wax.tip = waxStickTip;
    wax.stroke = TreatmentStep::Stroke::LayWax;
    wax.target = waxTexture;
    wax.mapping = TreatmentStep::HitMapping::Layer;
    wax.points = backPoints;
    wax.progressPerPoint = progressPerPoint;
    wax.grabSound = &SoundManager::playCreamRubSound;
    wax.sparkleOn = character;

    TreatmentStep scrape = wax;
    scrape.tool = spatula;
    scrape.tip = spatulaTip;
    scrape.stroke = TreatmentStep::Stroke::Erase;
    scrape.target = backHairTexture;
    scrape.grabSound = &SoundManager::playTowelRubbingSoundLoop;
    scrape.fadeOnComplete = backHairTexture->getSprite();
    scrape.slowFadeBeforeNext = backHairTexture->getSprite();
    scrape.bakeWaxFirst = true;

    steps = {wax, scrape, TreatmentStep::strips(loom_menu_selector(BackScene::backstripButtonCallback))};
}

// ---------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------

void BackScene::setGameMode(int mode) {
    if (mode == kSpatulaStep) {
        // The wax goes onto the hair as the step starts.
        std::vector<Rect> hairParts = picturePartsInLayer(backHairImage);
        hairParts.insert(hairParts.end(), waxParts.begin(), waxParts.end());
        backHairTexture->setShownBounds(hairParts);
    }
    // The faded hair gives way to the strips.
    if (mode == kStripStep) backHairTexture->getSprite()->setVisible(false);
    TreatmentScene::setGameMode(mode);
}

void BackScene::enableTouches() {
    stripPicker = nullptr;
    setTouchEnabled(true);
}

// ---------------------------------------------------------------------------
// Strips
// ---------------------------------------------------------------------------

void BackScene::backstripButtonCallback(Ref*) {
    const auto& backStrips = GameManager::sharedGameManager()->backStrips;
    openStripPicker(std::vector<BaseItem*>(backStrips.begin(), backStrips.end()),
                    static_cast<PopupLayer::SEL_ItemPicked>(&BackScene::backstripItemSelected));
}

void BackScene::backstripItemSelected(BaseItem* item) {
    if (!takeChosenStrip(item)) return;
    // The button can open a second picker over the first; a pick in the
    // other one after the strips are down must not lay a second set.
    if (designChosen) return;
    designChosen = true;
    layStrips(item->getInGameImageName());
    sendStripButtonAway([this]() { checkStripsStatus(); });
    enableTouches();
}

void BackScene::layStrips(const std::string& picture) {
    const Size client = character->getContentSize();
    for (int i = 0; i < kStripCount; ++i) {
        Sprite* strip = Sprite::create(picture);
        if (!strip) return;
        const float stripHeight = strip->getContentSize().height;
        const Point inClient(0.5f * client.width,
                             kFirstStripRatio * client.height - static_cast<float>(i) * kStripSpacing * stripHeight);
        strip->setPosition(background->convertToNodeSpace(character->convertToWorldSpace(inClient)));
        background->addChild(strip, 0);
        strip->retain();
        strips.push_back(strip);
    }
}

void BackScene::touchesBegan(const TouchSet& touches) {
    if (gameMode != kStripStep) {
        TreatmentScene::touchesBegan(touches);
        return;
    }
    if (touches.empty() || strips.empty()) return;
    const Point at = background->convertToNodeSpace(touches.front()->getLocation());
    // Only the lowest strip left comes off.
    Sprite* lowest = strips.back();
    if (!lowest->isVisible() || !lowest->boundingBox().containsPoint(at)) return;
    strips.pop_back();
    pullStripOff(lowest, [this]() { checkStripsStatus(); });
    // The background still holds it while it flies off.
    lowest->release();
}

void BackScene::checkStripsStatus() {
    if (!strips.empty()) {
        if (strips.back()->isVisible()) showIndicatorAtNode(strips.back());
        return;
    }
    addSparkle(character);
    hidePointer();
    // Strips pulled in quick succession each end here; the finish is one
    // keyed call, so the scene leaves once, 2 s after the last has landed.
    finishAfterStrips();
}
