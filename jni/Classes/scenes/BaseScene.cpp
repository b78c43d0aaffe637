#include "scenes/BaseScene.h"

#include <limits>

#include <algorithm>

#include "app/GameManager.h"
#include "app/ScreenFit.h"
#include "app/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StillBackdrop.h"
#include "engine/services/AssetPacks.h"
#include "engine/services/MessageBox.h"
#include "host/ScreenshotX.h"
#include "rewards/PlayBonusMessage.h"
#include "scenes/MainMenuScene.h"

using namespace loom;

namespace {

const char* const kMenuPicture = "0_HUD/PauseMenu/menu-button.png";
const char* const kSoundOnPicture = "0_HUD/PauseMenu/sound-on-button.png";
const char* const kSoundOffPicture = "0_HUD/PauseMenu/sound-off-button.png";
const char* const kCameraPicture = "0_HUD/PauseMenu/camera-button.png";
const char* const kHomePicture = "0_HUD/PauseMenu/home-button.png";
const char* const kReplayPicture = "0_HUD/PauseMenu/replay-button.png";

// A new slide of the progress bar replaces the one still running, so a
// quick in-then-out cannot end with the bar back on screen.
constexpr int kProgressSlideTag = 0x5b1d;

Size winSize() { return Director::sharedDirector()->winSize(); }

void showAssertError(const char* operation) {
    MessageBox::show("Assert error", operation);
}

}  // namespace

BaseScene::HouseBannerSource BaseScene::houseIconsBannerSource = nullptr;

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

bool BaseScene::init() {
    if (!Layer::init()) return false;
    GameManager::sharedGameManager()->inGameScene = true;
    setKeypadEnabled(true);
    backgroundSize = winSize();
    hudOpen = false;
    return true;
}

void BaseScene::setBackground(const char* path) {
    const Size win = winSize();
    background = Sprite::create(path);
    background->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    backgroundSize = background->getContentSize();
    addChild(background, kBackgroundZ);

    GameManager* game = GameManager::sharedGameManager();
    if (game->inGameScene && game->houseBannerActive && houseIconsBannerSource) {
        if (Node* banner = houseIconsBannerSource()) addChild(banner, kHouseBannerZ);
    }
}

void BaseScene::keepStillFromCopy(const std::vector<Sprite*>& laidOn) {
    if (!background) return;
    // The copy's texture goes on to the next scene that keeps a copy (the
    // selection screen between treatments costs it no new texture).
    StillBackdrop::keepCopyBetweenScenes(true);
    // Below every other child of the background: drawn before it.
    if (StillBackdrop* still = StillBackdrop::create(laidOn))
        background->addChild(still, std::numeric_limits<int>::min());
}

// ---------------------------------------------------------------------------
// HUD
// ---------------------------------------------------------------------------

void BaseScene::addHUD() {
    const Size win = winSize();
    menuButton = imageButton(kMenuPicture, this, loom_menu_selector(BaseScene::pauseButtonCallback));
    // The art's fit on narrow frames, and never below a finger's size.
    const float scale = buttonScale(menuButton);
    menuButton->setPosition(Point(win.width - 0.7f * scale * menuButton->getContentSize().width,
                                  std::max(0.07f * win.height,
                                           0.5f * scale * menuButton->getContentSize().height + 4)));

    const bool on = SoundManager::sharedSoundManager()->soundOn;
    soundButton = imageButton(on ? kSoundOnPicture : kSoundOffPicture, this,
                              loom_menu_selector(BaseScene::soundButtonCallback));
    cameraButton = imageButton(kCameraPicture, this, loom_menu_selector(BaseScene::cameraButtonCallback));
    homeButton = imageButton(kHomePicture, this, loom_menu_selector(BaseScene::homeButtonCallback));
    replayButton = imageButton(kReplayPicture, this, loom_menu_selector(BaseScene::replayButtonCallback));

    // Folded: the four items wait, invisible, under the menu button.
    for (MenuItemImage* item : {soundButton, cameraButton, homeButton, replayButton}) {
        item->setPosition(menuButton->getPosition());
        item->setVisible(false);
    }
    if (scale != 1.0f) {
        for (MenuItemImage* item : {menuButton, soundButton, cameraButton, homeButton, replayButton})
            item->setScale(scale);
    }

    hudMenu = Menu::create(homeButton, cameraButton, soundButton, menuButton, replayButton);
    hudMenu->setPosition(Point(0, 0));
    addChild(hudMenu, kHudMenuZ);
}

void BaseScene::pauseButtonCallback(Ref*) {
    if (!menuButton) return;
    const Point m = menuButton->getPosition();
    MenuItemImage* const items[] = {soundButton, homeButton, cameraButton, replayButton};
    // A tap during a fold or unfold turns the items round from where they are.
    // Sliding items take no touches: the menu looks at its front-most item
    // first, and replay, sliding up under the finger, would win a quick
    // second tap meant for the menu button.
    for (MenuItemImage* item : items) {
        item->stopAllActions();
        item->setEnabled(false);
    }

    if (!hudOpen) {
        hudOpen = true;
        // The items' scale is the layout's fit on narrow frames.
        const float soundHeight = soundButton->getScaleY() * soundButton->getContentSize().height;
        const Point targets[] = {
            Point(m.x, m.y + 1.1f * soundHeight),
            Point(m.x - 1.1f * homeButton->getScaleX() * homeButton->getContentSize().width, m.y),
            Point(m.x, cameraButton->getPositionY() +
                           2.2f * cameraButton->getScaleY() * cameraButton->getContentSize().height),
            Point(m.x, m.y + 3.3f * soundHeight),
        };
        for (int i = 0; i < 4; ++i) {
            MenuItemImage* item = items[i];
            item->runAction(Sequence::create(
                Spawn::create(Show::create(), FadeIn::create(0.5f), MoveTo::create(0.5f, targets[i])),
                CallFunc::create([item] { item->setEnabled(true); })));
        }
    } else {
        hudOpen = false;
        for (MenuItemImage* item : items) {
            item->runAction(Sequence::create(
                Spawn::create(FadeOut::create(0.5f), MoveTo::create(0.5f, m)), Hide::create()));
        }
    }
}

void BaseScene::soundButtonCallback(Ref*) {
    SoundManager* sound = SoundManager::sharedSoundManager();
    const char* picture;
    if (!sound->soundOn) {
        sound->soundOn = true;
        sound->soundsOn();
        picture = kSoundOnPicture;
    } else {
        sound->soundOn = false;
        sound->soundsOff();
        picture = kSoundOffPicture;
    }
    if (soundButton) {
        soundButton->setNormalImageFile(picture);
        soundButton->setSelectedImageFile(picture);
    }
}

void BaseScene::cameraButtonCallback(Ref*) {
    const Size win = winSize();
    LayerColor* flash = LayerColor::create(Color4B{255, 255, 255, 255}, win.width, win.height);
    flash->setPosition(Point(0, 0));
    addChild(flash, kCameraFlashZ);
    flash->runAction(Sequence::create(FadeOut::create(1.0f),
                                      CallFunc::create(this, loom_callfunc_selector(BaseScene::onPhotoTaken))));
    SoundManager::sharedSoundManager()->playCameraShutterSound();
}

void BaseScene::onPhotoTaken() {
    const Size win = winSize();
    ScreenshotX::saveScreenshotToGallery("silkora", static_cast<int>(win.width),
                                         static_cast<int>(win.height));
}

void BaseScene::homeButtonCallback(Ref*) {
    fadeToNewScene(&MainMenuScene::scene);
}

// ---------------------------------------------------------------------------
// Keys and the placeholders
// ---------------------------------------------------------------------------

void BaseScene::keyBackClicked() {
    if (backButton) {
        prevBtnPressed(nullptr);
        return;
    }
    if (!Director::sharedDirector()->isEndingAllowed()) return;
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    Director::sharedDirector()->end();
}

void BaseScene::keyMenuClicked() {}

void BaseScene::replayButtonCallback(Ref*) { showAssertError("replayButtonCallback"); }
void BaseScene::nextBtnPressed(Ref*) { showAssertError("nextBtnPressed"); }
void BaseScene::prevBtnPressed(Ref*) { showAssertError("prevBtnPressed"); }

// ---------------------------------------------------------------------------
// Navigation buttons
// ---------------------------------------------------------------------------

void BaseScene::setNavButtons() {
    const Size win = winSize();
    nextButton = imageButton("0_HUD/NavButtons/next.png", this, loom_menu_selector(BaseScene::nextBtnPressed));
    const float scale = buttonScale(nextButton);
    const Size next = nextButton->getContentSize();
    nextButton->setPosition(Point(win.width - 0.6f * scale * next.width, 0.65f * scale * next.height));
    backButton = imageButton("0_HUD/NavButtons/back.png", this, loom_menu_selector(BaseScene::prevBtnPressed));
    backButton->setPosition(Point(0.6f * scale * backButton->getContentSize().width, nextButton->getPositionY()));
    if (scale != 1.0f) {
        nextButton->setScale(scale);
        backButton->setScale(scale);
    }

    navMenu = Menu::create(nextButton, backButton);
    navMenu->setPosition(Point(0, 0));
    addChild(navMenu, kNavMenuZ);
}

// ---------------------------------------------------------------------------
// Mini progress bar
// ---------------------------------------------------------------------------

void BaseScene::addMiniProgressBar() {
    const Size win = winSize();
    progressShown = false;
    progressPercent = 0;

    progressBase = Sprite::create("0_HUD/loading_bar/bar_base.png");
    const Size base = progressBase->getContentSize();
    const float fit = ScreenFit::factor();
    if (fit < 1.0f) progressBase->setScale(fit);
    progressBase->setPosition(Point(-0.5f * fit * base.width, 0.81f * win.height));
    addChild(progressBase, kProgressBarZ);

    progressTimer = ProgressTimer::create(Sprite::create("0_HUD/loading_bar/loading_bar.png"));
    progressTimer->setType(ProgressTimerType::Bar);
    progressTimer->setMidpoint(Point(0, 0));
    progressTimer->setBarChangeRate(Point(1, 0));
    progressTimer->setPosition(Point(0.575f * base.width, 0.53f * base.height));
    progressBase->addChild(progressTimer);
}

void BaseScene::moveInProgressBar() {
    if (!progressBase) return;
    if (progressShown) moveOutProgressBar();
    progressShown = true;
    if (progressTimer) progressTimer->setPercentage(progressPercent);
    progressBase->stopActionByTag(kProgressSlideTag);
    const Point to(0.5f * progressBase->getScaleX() * progressBase->getContentSize().width,
                   progressBase->getPositionY());
    Action* slide = progressBase->runAction(EaseSineOut::create(MoveTo::create(1.0f, to)));
    slide->setTag(kProgressSlideTag);
}

void BaseScene::moveOutProgressBar() {
    if (!progressBase) return;
    progressShown = false;
    progressBase->stopActionByTag(kProgressSlideTag);
    const Point to(-0.5f * progressBase->getScaleX() * progressBase->getContentSize().width,
                   progressBase->getPositionY());
    Action* slide = progressBase->runAction(EaseSineIn::create(MoveTo::create(0.5f, to)));
    slide->setTag(kProgressSlideTag);
}

// ---------------------------------------------------------------------------
// Pointer and sparkle
// ---------------------------------------------------------------------------

void BaseScene::showIndicatorAtNode(Node* node) {
    if (!node || !background) return;
    // On the layer above the HUD and the progress bar, so that the hand
    // is never drawn under them.
    if (!pointer) {
        pointer = Sprite::create("0_HUD/Pointer.png");
        pointer->setVisible(false);
        const float fit = ScreenFit::factor();
        if (fit < 1.0f) pointer->setScale(fit);
        addChild(pointer, kPointerZ);
    }
    pointer->stopAllActions();
    pointer->setVisible(true);
    pointer->setRotation(0);

    const Point world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                          : node->getPosition();
    const Point at = convertToNodeSpace(world);
    const float handScale = pointer->getScaleX();
    const Size hand(handScale * pointer->getContentSize().width, handScale * pointer->getContentSize().height);
    const float fit = ScreenFit::factor();
    const Size reach(fit * node->getContentSize().width, fit * node->getContentSize().height);
    const Point anchor = node->getAnchorPoint();

    // Beside the node, pointing at it: on its left as the art has it, else
    // on its right (mirrored), below or above it (turned), else a little
    // lower or higher at either side, whichever first keeps the hand, over
    // the whole of its nudge, off the bar, the HUD and what the scene keeps
    // clear (the client's hands), inside the window.
    struct Place {
        Point at;
        Point towards;  // the way the finger points
    };
    const float gap = 0.6f * hand.height;
    const float left = at.x - reach.width * anchor.x - gap;
    const float right = at.x + reach.width * (1 - anchor.x) + gap;
    const float step = 1.2f * hand.height;
    const Place places[] = {
        {Point(left, at.y), Point(1, 0)},
        {Point(right, at.y), Point(-1, 0)},
        {Point(at.x, at.y - reach.height * anchor.y - gap), Point(0, 1)},
        {Point(at.x, at.y + reach.height * (1 - anchor.y) + gap), Point(0, -1)},
        {Point(left, at.y - step), Point(1, 0)},
        {Point(right, at.y - step), Point(-1, 0)},
        {Point(left, at.y + step), Point(1, 0)},
        {Point(right, at.y + step), Point(-1, 0)},
    };
    const std::vector<Rect> clear = handKeepClearAll();
    const Size win = winSize();
    const Place* chosen = &places[0];
    for (const Place& place : places) {
        const Point centre = convertToWorldSpace(place.at);
        const bool across = place.towards.y == 0;
        const Size box(across ? hand.width : hand.height, across ? hand.height : hand.width);
        // The hand and where its nudge takes it: half its length away.
        const float nudge = 0.5f * hand.width;
        Rect area(centre.x - 0.5f * box.width, centre.y - 0.5f * box.height, box.width, box.height);
        if (place.towards.x > 0) area = Rect(area.minX() - nudge, area.minY(), box.width + nudge, box.height);
        if (place.towards.x < 0) area = Rect(area.minX(), area.minY(), box.width + nudge, box.height);
        if (place.towards.y > 0) area = Rect(area.minX(), area.minY() - nudge, box.width, box.height + nudge);
        if (place.towards.y < 0) area = Rect(area.minX(), area.minY(), box.width, box.height + nudge);
        if (area.minX() < 0 || area.maxX() > win.width || area.minY() < 0 || area.maxY() > win.height) continue;
        bool free = true;
        for (const Rect& r : clear) free = free && !r.intersectsRect(area);
        if (free) {
            chosen = &place;
            break;
        }
    }
    // The picture points right: mirrored to point left, turned to point up
    // or down (rotation is clockwise).
    pointer->setFlipX(chosen->towards.x < 0);
    pointer->setRotation(chosen->towards.y > 0 ? -90.0f : chosen->towards.y < 0 ? 90.0f : 0.0f);
    pointer->setPosition(chosen->at);
    const Point away(-0.5f * hand.width * chosen->towards.x, -0.5f * hand.width * chosen->towards.y);
    pointer->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, away), MoveBy::create(0.5f, Point(-away.x, -away.y)))));
    SoundManager::sharedSoundManager()->playPointerSound();
}

std::vector<Rect> BaseScene::handKeepClear() const { return {}; }

std::vector<Rect> BaseScene::handKeepClearAll() const {
    std::vector<Rect> clear = handKeepClear();
    auto worldBox = [](const Node* n) {
        return n->nodeToWorldTransform().applyToRect(Rect(Point(0, 0), n->getContentSize()));
    };
    // The bar where it rests when shown, whether it is in yet or not.
    if (progressBase) {
        const Size bar(progressBase->getScaleX() * progressBase->getContentSize().width,
                       progressBase->getScaleY() * progressBase->getContentSize().height);
        const Point rest = convertToWorldSpace(Point(0, progressBase->getPositionY() - 0.5f * bar.height));
        clear.push_back(Rect(rest, bar));
    }
    for (const MenuItemImage* item : {menuButton, soundButton, cameraButton, homeButton, replayButton})
        if (item && item->isVisible()) clear.push_back(worldBox(item));
    return clear;
}

void BaseScene::hidePointer() {
    if (!pointer) return;
    pointer->stopAllActions();
    pointer->setVisible(false);
}

// ---------------------------------------------------------------------------
// Dragged tools
// ---------------------------------------------------------------------------

Point BaseScene::toolPositionBelowHud(Point p) const {
    constexpr float kClampFromRatio = 0.79f;
    constexpr float kClampToRatio = 0.78f;
    if (p.y >= kClampFromRatio * backgroundSize.height) p.y = kClampToRatio * backgroundSize.height;
    return p;
}

void BaseScene::sendToolHome(Sprite* tool, const Point& home) {
    tool->stopAllActions();
    tool->runAction(Sequence::create(MoveTo::create(0.5f, home),
                                     CallFunc::create([this, tool]() { showIndicatorAtNode(tool); })));
}

void BaseScene::addSparkle(Sprite* sprite) {
    if (!sprite) return;
    if (ParticleSystem* sparkle = ParticleSystem::create("Particles/sparkles.plist")) {
        const Size size = sprite->getContentSize();
        sparkle->setPosition(Point(0.5f * size.width, 0.5f * size.height));
        sparkle->setScale(1.0f / Director::sharedDirector()->contentScaleFactor());
        sparkle->setAutoRemoveOnFinish(true);
        sprite->addChild(sparkle);
    }
    SoundManager::sharedSoundManager()->playSparkleSound();
}

// ---------------------------------------------------------------------------
// Play-for-bonus prompt
// ---------------------------------------------------------------------------

void BaseScene::showPlayDailyBonusMessage(BaseItem*) {
    const Size win = winSize();
    if (!bonusPrompt) {
        bonusPrompt = PlayBonusMessage::create(this);
        if (!bonusPrompt) return;
        const float fit = ScreenFit::panelScale(bonusPrompt);
        if (fit < 1.0f) bonusPrompt->setScale(fit);
        const float h = fit * bonusPrompt->bannerImage->getContentSize().height;
        bonusPrompt->ignoreAnchorPointForPosition(false);
        bonusPrompt->setPosition(Point(0.5f * win.width, -h));
        // A tap while it is up sends it down at once.
        bonusPrompt->onTap = [this] {
            if (!bonusPromptShown) return;
            bonusPrompt->stopAllActions();
            hidePlayDailyBonusMessage();
        };
        addChild(bonusPrompt, kBonusPromptZ);
        bonusPromptShown = false;
    }
    if (bonusPromptShown) return;
    bonusPromptShown = true;
    // While it is up, the prompt owns the screen.
    bonusPrompt->stopAllActions();
    bonusPrompt->setModal(true);
    const float h = bonusPrompt->getScaleY() * bonusPrompt->bannerImage->getContentSize().height;
    bonusPrompt->runAction(Sequence::create(
        EaseBackOut::create(MoveTo::create(0.4f, Point(bonusPrompt->getPositionX(), 0.5f * h))),
        ScaleTo::create(2.0f, bonusPrompt->getScaleX()),  // a pause at its own size
        CallFunc::create(this, loom_callfunc_selector(BaseScene::hidePlayDailyBonusMessage))));
}

void BaseScene::hidePlayDailyBonusMessage() {
    if (!bonusPrompt) return;
    bonusPromptShown = false;
    const float h = bonusPrompt->getScaleY() * bonusPrompt->bannerImage->getContentSize().height;
    PlayBonusMessage* prompt = bonusPrompt;
    bonusPrompt->runAction(Sequence::create(
        EaseBackIn::create(MoveTo::create(0.4f, Point(bonusPrompt->getPositionX(), -0.5f * h))),
        CallFunc::create([prompt] { prompt->setModal(false); })));
}

// ---------------------------------------------------------------------------
// Shared helpers
// ---------------------------------------------------------------------------

Scene* BaseScene::sceneWithLayer(Layer* layer) {
    if (!layer) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

void BaseScene::fadeToScene(Node* scene) {
    if (!scene) return;
    Director::sharedDirector()->replaceScene(TransitionFade::create(0.5f, scene, Color3B{255, 255, 255}));
}

void BaseScene::fadeToNewScene(const std::function<Node*()>& makeScene, const std::string& folder) {
    AssetPacks::shared().whenReady(folder, [makeScene] {
        // Each picture is waited for only if it is drawn before it is ready.
        TextureCache& cache = TextureCache::shared();
        cache.beginDeferringDecodes();
        Node* scene = makeScene();
        cache.endDeferringDecodes();
        fadeToScene(scene);
    });
}

MenuItemImage* BaseScene::imageButton(const char* path, Ref* target, SEL_MenuHandler selector) {
    return MenuItemImage::create(path, path, target, selector);
}

float BaseScene::buttonScale(const Node* button) {
    return ScreenFit::targetScale(ScreenFit::factor(), button->getContentSize());
}

float BaseScene::breathingScale(const Node* node) {
    // Its smallest breath (0.8 of this) is still a finger's size.
    const Size size = node->getContentSize();
    return ScreenFit::targetScale(ScreenFit::factor(), Size(0.8f * size.width, 0.8f * size.height));
}

void BaseScene::runBreathing(Node* node) {
    const float k = breathingScale(node);
    node->setScaleX(0.9f * k);
    node->setScaleY(0.8f * k);
    node->runAction(RepeatForever::create(Sequence::create(
        EaseBounce::create(ScaleTo::create(0.5f, 0.8f * k, 0.85f * k)),
        EaseBounce::create(ScaleTo::create(0.5f, 0.9f * k, 0.8f * k)))));
}
