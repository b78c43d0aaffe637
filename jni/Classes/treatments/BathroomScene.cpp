#include "treatments/BathroomScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "host/GoogleAnalyticsX.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/EndScene.h"
#include "app/ScreenFit.h"

using namespace loom;

namespace {

// A step is done at this progress, once the finger is lifted.
constexpr float kCompletePercent = 99;

// Per counted shower move, in per cent.
constexpr float kShowerStep = 0.5f;
// Towel moves that make a whole step.
constexpr float kTowelStrokesForAll = 550;
// A rinse leaves at least this much of the overlay; the fade on completion
// removes the rest.
constexpr int kRinseFloorOpacity = 10;

// The drops the towel missed fade out in this time once the step is done.
constexpr float kDryOffSeconds = 0.5f;

// Erases where the picture is opaque, drawing nothing itself.
constexpr BlendFunc kEraseBlend{0, 0x0303};  // GL_ZERO, GL_ONE_MINUS_SRC_ALPHA

SoundManager* sound() { return SoundManager::sharedSoundManager(); }

// A dragged tool's (and the foam's) tag says whether a finger holds it.
bool holds(const Node* node) { return node && node->getTag() == BaseScene::kToolHeld; }

}  // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

BathroomScene* BathroomScene::create() {
    BathroomScene* scene = new BathroomScene();
    return loom::finishCreate(scene, scene->init());
}

Scene* BathroomScene::scene() { return sceneWithLayer(create()); }

BathroomScene::~BathroomScene() {
    if (eraserMask) eraserMask->release();
}

bool BathroomScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Bathing Screen");
    setTouchEnabled(true);
    setBackground("7_BathroomScene/bg.png");
    addHUD();
    setNavButtons();
    // The bath moves on by itself; the buttons stay so that the back key
    // still acts as the back button.
    nextButton->setVisible(false);
    backButton->setVisible(false);
    setCharacter();
    setContent();
    // The client stands still through the bath: she and the background are
    // shown from a copy of the screen's pixels.
    keepStillFromCopy({character});
    addMiniProgressBar();
    setGameMode(MODE_SHOWER);
    return true;
}

void BathroomScene::setCharacter() {
    const float W = backgroundSize.width;

    character = Sprite::create("7_BathroomScene/character.png");
    const Size client = character->getContentSize();
    // Right of the middle, and wholly in view on a narrow frame.
    const float x = 0.68f * W;
    character->setPosition(Point(x + ScreenFit::shiftIntoView(x - 0.5f * client.width, x + 0.5f * client.width, W),
                                 0.5f * client.height));
    background->addChild(character, 3);

    waterLayer = LayerColor::create(Color4B{0, 255, 0, 0}, client.width, client.height);
    waterLayer->ignoreAnchorPointForPosition(false);
    waterLayer->setPosition(Point(character->getPositionX() - 0.1f * client.width, character->getPositionY()));
    background->addChild(waterLayer, 5);

    const Size layer = waterLayer->getContentSize();
    const Point layerCentre(0.5f * layer.width, 0.5f * layer.height);
    waterTexture = RenderTexture::create(static_cast<int>(layer.width), static_cast<int>(layer.height));
    waterTexture->setPosition(layerCentre);
    waterTexture->clear(0, 0, 0, 0);
    Sprite* water = Sprite::create("7_BathroomScene/water_full_body.png");
    water->setPosition(layerCentre);
    waterTexture->drawPictureWhenReady(water);
    waterTexture->getSprite()->setVisible(false);
    waterLayer->addChild(waterTexture);

    headPoint = background->convertToNodeSpace(
        character->convertToWorldSpace(Point(0.5f * client.width, 0.95f * client.height)));

    hairMark = Node::create();
    hairMark->setPosition(background->convertToNodeSpace(
        character->convertToWorldSpace(Point(0.5f * client.width, 0.84f * client.height))));
    background->addChild(hairMark);

    shampooFoam = Sprite::create("7_BathroomScene/shampoo_foam.png");
    shampooFoam->setScale(0.7f);
    shampooFoam->setPosition(headPoint + Point(-0.1f * shampooFoam->getContentSize().width, 0));
    shampooFoam->setOpacity(0);
    shampooFoam->setTag(kToolFree);
    background->addChild(shampooFoam, 5);
}

void BathroomScene::setContent() {
    const float W = backgroundSize.width;
    const float H = backgroundSize.height;

    showerHome = Point(character->getPositionX(), 0.785f * H);
    shower = Sprite::create("7_BathroomScene/shower.png");
    shower->setAnchorPoint(Point(0.5f, 0));
    shower->setPosition(showerHome);
    shower->setTag(kToolFree);
    background->addChild(shower, 10);

    showerParticles = makeEmitter("Particles/shower.plist", "Particles/particleTexture.png", true);
    showerParticles->setPosition(shower->getAnchorPointInPoints());
    shower->addChild(showerParticles);

    towel = Sprite::create("7_BathroomScene/towel.png");
    towel->setPosition(Point(-0.5f * towel->getContentSize().width, towelHomeRatio.y * H));
    towel->setVisible(false);
    towel->setTag(kToolFree);
    const float fit = ScreenFit::factor();
    if (fit < 1.0f) towel->setScale(fit);
    background->addChild(towel, 7);

    eraserMask = Sprite::create("7_BathroomScene/eraser-mask.png");
    eraserMask->setBlendFunc(kEraseBlend);
    eraserMask->retain();

    towelStrokes = 0;

    shampooBottle = Sprite::create("7_BathroomScene/shampoo_bottle.png");
    const Size bottle = shampooBottle->getContentSize();
    shampooBottle->setPosition(Point(W + 0.5f * bottle.width, showerHome.y));
    shampooBottle->setVisible(false);
    shampooBottle->setTag(kToolFree);
    background->addChild(shampooBottle, 7);

    foamBubbles = makeEmitter("Particles/toothbrush.plist", "Particles/particle_bubble.png", false);
    foamBubbles->setPosition(shampooFoam->getPosition());
    background->addChild(foamBubbles, 0);

    shampooSpill = makeEmitter("Particles/ShampooSpill.plist", "Particles/defaultEmitter.png", true);
    shampooSpill->setPosition(Point(0.1f * bottle.width, 0.5f * bottle.height));
    shampooBottle->addChild(shampooSpill, -1);

    soap = Sprite::create("7_BathroomScene/soap_draggable.png");
    const Size bar = soap->getContentSize();
    soap->setPosition(Point(-0.5f * bar.width, soapHomeRatio.y * H));
    soap->setTag(kToolFree);
    if (fit < 1.0f) soap->setScale(fit);
    background->addChild(soap, 7);

    soapBubbles = makeEmitter("Particles/toothbrush.plist", "Particles/particle_bubble.png", true);
    soapBubbles->setPosition(Point(0.9f * bar.width, 0.9f * bar.height));
    soap->addChild(soapBubbles);

    soapLayer = Sprite::create("7_BathroomScene/soap_full_body.png");
    soapLayer->setPosition(waterLayer->getPosition());
    soapLayer->setOpacity(0);
    background->addChild(soapLayer, 5);
}

std::vector<Rect> BathroomScene::handKeepClear() const {
    if (!character) return {};
    // Her two hands at her sides, in the picture's frame.
    const Size c = character->getContentSize();
    std::vector<Rect> hands;
    for (float x0 : {0.1f, 0.76f}) {
        const Point a = character->convertToWorldSpace(Point(x0 * c.width, 0.28f * c.height));
        const Point b = character->convertToWorldSpace(Point((x0 + 0.14f) * c.width, 0.4f * c.height));
        hands.push_back(Rect(a, Size(b.x - a.x, b.y - a.y)));
    }
    return hands;
}

ParticleSystem* BathroomScene::makeEmitter(const char* plist, const char* image, bool grouped) {
    ParticleSystem* emitter = ParticleSystem::create(plist);
    if (!emitter) emitter = ParticleSystem::createWithTotalParticles(0);
    emitter->setTexture(TextureCache::shared().addImage(image));
    emitter->setScale(1.0f / Director::sharedDirector()->contentScaleFactor());
    if (grouped) emitter->setPositionType(ParticleSystem::PositionType::Grouped);
    emitter->stopSystem();
    return emitter;
}

// ---------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------

Point BathroomScene::towelHome() const {
    return Point(ScreenFit::bandX(towelHomeRatio.x, backgroundSize.width), towelHomeRatio.y * backgroundSize.height);
}

Point BathroomScene::soapHome() const {
    return Point(ScreenFit::bandX(soapHomeRatio.x, backgroundSize.width), soapHomeRatio.y * backgroundSize.height);
}

void BathroomScene::setProgress(float percent) {
    progressPercent = percent;
    if (progressTimer) progressTimer->setPercentage(percent);
}

bool BathroomScene::isStepComplete() const { return progressPercent >= kCompletePercent; }

void BathroomScene::enableTouches() { setTouchEnabled(true); }

void BathroomScene::setGameMode(GAME_MODE mode) {
    gameMode = mode;
    setProgress(0);
    switch (mode) {
        case MODE_SHOWER:
            showIndicatorAtNode(shower);
            enableTouches();
            moveInProgressBar();
            break;
        case MODE_TOWEL:
            // The client is now covered in drops.
            waterTexture->getSprite()->setVisible(true);
            towelButtonCallback();
            moveInProgressBar();
            break;
        case MODE_SHAMPOO: {
            stopToolLoop();
            shampooBottle->setVisible(true);
            const Point pouring(character->getPositionX() + 0.8f * shampooBottle->getContentSize().width,
                                showerHome.y);
            const Point away(backgroundSize.width + shampooBottle->getContentSize().width,
                             shampooBottle->getPositionY());
            shampooBottle->runAction(Sequence::create(
                MoveTo::create(1.0f, pouring), CallFunc::create([this]() { startShampooSpill(); }),
                MoveBy::create(3.0f, Point(0, 0)), CallFunc::create([this]() { shampooSpill->stopSystem(); }),
                MoveTo::create(0.5f, away), CallFunc::create([this]() { showIndicatorAtNode(hairMark); }),
                CallFunc::create([this]() { moveInProgressBar(); }),
                CallFunc::create([this]() { enableTouches(); })));
            break;
        }
        case MODE_SHAMPOO_RINSE:
        case MODE_SOAP_RINSE:
            stopToolLoop();
            showIndicatorAtNode(shower);
            moveInProgressBar();
            break;
        case MODE_SOAP:
            soap->runAction(Sequence::create(MoveTo::create(1.0f, soapHome()),
                                             CallFunc::create([this]() { showIndicatorAtNode(soap); })));
            moveInProgressBar();
            break;
        case MODE_DONE:
            hidePointer();
            GameManager::sharedGameManager()->bathDone = true;
            nextBtnPressed();
            break;
    }
}

void BathroomScene::moveToNextMode() {
    switch (gameMode) {
        case MODE_SHOWER: setGameMode(MODE_TOWEL); break;
        case MODE_TOWEL: setGameMode(MODE_SHAMPOO); break;
        case MODE_SHAMPOO: setGameMode(MODE_SHAMPOO_RINSE); break;
        case MODE_SHAMPOO_RINSE: setGameMode(MODE_SOAP); break;
        case MODE_SOAP: setGameMode(MODE_SOAP_RINSE); break;
        case MODE_SOAP_RINSE: setGameMode(MODE_DONE); break;
        default: break;
    }
}

void BathroomScene::towelButtonCallback() {
    if (gameMode != MODE_TOWEL) return;
    enableTouches();
    towel->setVisible(true);
    towel->runAction(Sequence::create(MoveTo::create(0.5f, towelHome()),
                                      CallFunc::create([this]() { showIndicatorAtNode(towel); })));
}

// The towel's count ends the step wherever it went; the drops it missed
// dry off in half a second, and the texture is left empty.
void BathroomScene::dryOff() {
    Sprite* drops = waterTexture->getSprite();
    drops->stopAllActions();
    drops->runAction(Sequence::create(FadeOut::create(kDryOffSeconds), CallFunc::create([this]() {
                                          waterTexture->clear(0, 0, 0, 0);
                                          waterTexture->getSprite()->setVisible(false);
                                      })));
}

void BathroomScene::startShampooSpill() {
    shampooSpill->resetSystem();
    sound()->playShampooPourSound();
    showIndicatorAtNode(hairMark);
}

void BathroomScene::sendOffRight(Sprite* tool) {
    tool->stopAllActions();
    const Point exit(backgroundSize.width + 0.5f * tool->getContentSize().width, tool->getPositionY());
    tool->runAction(Sequence::create(MoveTo::create(0.5f, exit), Hide::create()));
}

// ---------------------------------------------------------------------------
// Touches: one finger is followed, whichever touch of the set comes first
// ---------------------------------------------------------------------------

void BathroomScene::touchesBegan(const TouchSet& touches) {
    if (touches.empty() || !background) return;
    touchBeganAt(background->convertToNodeSpace(touches.front()->getLocation()));
}

void BathroomScene::touchesMoved(const TouchSet& touches) {
    if (touches.empty() || !background) return;
    touchMovedTo(touches.front()->getLocation());
}

void BathroomScene::touchesEnded(const TouchSet& touches) {
    if (touches.empty()) return;
    touchReleased();
}

// Going to the background cancels the finger: it ends as a lift would.
void BathroomScene::touchesCancelled(const TouchSet& touches) {
    if (touches.empty()) return;
    touchReleased();
}

void BathroomScene::startToolLoop(unsigned id) {
    stopToolLoop();
    toolLoop_ = id;
}

void BathroomScene::stopToolLoop() {
    sound()->stopEffect(toolLoop_);
    toolLoop_ = 0;
}

void BathroomScene::touchBeganAt(const Point& p) {
    switch (gameMode) {
        case MODE_SHOWER:
        case MODE_SHAMPOO_RINSE:
        case MODE_SOAP_RINSE:
            if (!shower->boundingBox().containsPoint(p)) return;
            // A shower grabbed on its way home follows the finger from now on.
            shower->stopAllActions();
            shower->setTag(kToolHeld);
            hidePointer();
            startToolLoop(sound()->playShowerSound());
            showerParticles->resetSystem();
            break;
        case MODE_TOWEL:
            if (!towel->boundingBox().containsPoint(p)) return;
            towel->stopAllActions();
            hidePointer();
            towel->setTag(kToolHeld);
            startToolLoop(sound()->playTowelRubbingSoundLoop());
            break;
        case MODE_SHAMPOO:
            if (!shampooFoam->boundingBox().containsPoint(p)) return;
            hidePointer();
            startToolLoop(sound()->playSoapRubbingSoundLoop());
            shampooFoam->setTag(kToolHeld);
            foamBubbles->resetSystem();
            break;
        case MODE_SOAP:
            if (!soap->isVisible() || !soap->boundingBox().containsPoint(p)) return;
            soap->stopAllActions();
            startToolLoop(sound()->playSoapRubbingSoundLoop());
            soap->setTag(kToolHeld);
            soapBubbles->resetSystem();
            hidePointer();
            break;
        case MODE_DONE:
            break;
    }
}

void BathroomScene::touchMovedTo(const Point& worldLocation) {
    Point p = background->convertToNodeSpace(worldLocation);
    const bool counted = progressPercent < kCompletePercent;

    switch (gameMode) {
        case MODE_SHOWER:
            if (!holds(shower)) return;
            hidePointer();
            shower->setPosition(toolPositionBelowHud(p));
            if (counted) setProgress(progressPercent + kShowerStep);
            break;
        case MODE_TOWEL:
            // Once the step is done the towel stops following.
            if (!holds(towel) || !counted) return;
            towel->setPosition(toolPositionBelowHud(p));
            eraserMask->setPosition(waterLayer->convertToNodeSpace(worldLocation));
            waterTexture->drawNode(eraserMask);
            towelStrokes += 1;
            setProgress(towelStrokes / kTowelStrokesForAll * 100);
            break;
        case MODE_SHAMPOO:
            if (!holds(shampooFoam) || !shampooFoam->boundingBox().containsPoint(p)) return;
            if (!counted) return;
            setProgress(shampooFoam->getOpacity() / 255.0f * 100);
            shampooFoam->setOpacity(static_cast<uint8_t>(shampooFoam->getOpacity() + 1));
            break;
        case MODE_SHAMPOO_RINSE:
        case MODE_SOAP_RINSE: {
            if (!holds(shower)) return;
            hidePointer();
            shower->setPosition(p);
            if (!counted) return;
            setProgress(progressPercent + kShowerStep);
            Sprite* overlay = gameMode == MODE_SHAMPOO_RINSE ? shampooFoam : soapLayer;
            if (overlay->getOpacity() >= kRinseFloorOpacity) {
                overlay->setOpacity(static_cast<uint8_t>(overlay->getOpacity() - 1));
            }
            break;
        }
        case MODE_SOAP: {
            if (!holds(soap)) return;
            soap->setPosition(p);
            if (!soapLayer->boundingBox().containsPoint(soap->boundingBox().origin) || !counted) return;
            const uint8_t taken = soapLayer->getOpacity();
            soapLayer->setOpacity(static_cast<uint8_t>(taken + 1));
            setProgress(taken / 255.0f * 100);
            break;
        }
        case MODE_DONE:
            break;
    }
}

void BathroomScene::releaseShower() {
    shower->setTag(kToolFree);
    showerParticles->stopSystem();
    stopToolLoop();
}

void BathroomScene::touchReleased() {
    const bool complete = isStepComplete();
    switch (gameMode) {
        case MODE_SHOWER:
            releaseShower();
            if (complete) {
                moveOutProgressBar();
                moveToNextMode();
                shower->stopAllActions();
                shower->runAction(MoveTo::create(0.5f, showerHome));
            } else {
                sendToolHome(shower, showerHome);
            }
            break;
        case MODE_TOWEL:
            towel->setTag(kToolFree);
            stopToolLoop();
            if (complete) {
                if (towel->isVisible()) sendOffRight(towel);
                dryOff();
                addSparkle(towel);
                moveOutProgressBar();
                moveToNextMode();
            } else {
                sendToolHome(towel, towelHome());
            }
            break;
        case MODE_SHAMPOO:
            // The foam stays held: a later touch that begins elsewhere
            // rubs as soon as it moves over the head.
            if (complete) {
                shampooFoam->setOpacity(255);
                addSparkle(shampooFoam);
                moveToNextMode();
            } else {
                showIndicatorAtNode(hairMark);
            }
            stopToolLoop();
            foamBubbles->stopSystem();
            break;
        case MODE_SHAMPOO_RINSE:
        case MODE_SOAP_RINSE: {
            releaseShower();
            if (!complete) {
                sendToolHome(shower, showerHome);
                break;
            }
            Sprite* overlay = gameMode == MODE_SHAMPOO_RINSE ? shampooFoam : soapLayer;
            overlay->runAction(FadeTo::create(0.5f, 0));
            addSparkle(overlay);
            moveOutProgressBar();
            moveToNextMode();
            shower->stopAllActions();
            shower->runAction(MoveTo::create(0.5f, showerHome));
            break;
        }
        case MODE_SOAP:
            soap->setTag(kToolFree);
            soapBubbles->stopSystem();
            stopToolLoop();
            if (complete) {
                soapLayer->runAction(FadeTo::create(0.5f, 255));
                addSparkle(soapLayer);
                moveOutProgressBar();
                moveToNextMode();
                sendOffRight(soap);
            } else {
                sendToolHome(soap, soapHome());
            }
            break;
        case MODE_DONE:
            break;
    }
}

// ---------------------------------------------------------------------------
// Leaving
// ---------------------------------------------------------------------------

void BathroomScene::nextBtnPressed(Ref*) { fadeToNewScene(&EndScene::scene, "8_EndScene"); }

void BathroomScene::prevBtnPressed(Ref*) { fadeToNewScene(&CharacterSelectionScene::scene); }

void BathroomScene::replayButtonCallback(Ref*) { fadeToNewScene(&BathroomScene::scene); }
