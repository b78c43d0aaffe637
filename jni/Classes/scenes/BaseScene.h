// BaseScene: the layer every game screen is built from. A screen derives
// from it, runs BaseScene::init first, and then calls the parts it needs:
// the background, the folding HUD (sound, camera, home, replay), next and
// back buttons, the pointing hand, the sparkle, the mini progress bar and
// the play-for-bonus prompt. The base itself adds nothing to the screen.
//
//     bool ArmsScene::init() {
//         if (!BaseScene::init()) return false;
//         setKeypadEnabled(true);
//         setBackground("3_ArmsScene/bg.png");
//         addHUD();
//         addMiniProgressBar();
//         ...
//     }
//     loom::Scene* ArmsScene::scene() { return sceneWithLayer(ArmsScene::create()); }
//
// The back key calls prevBtnPressed when the screen has a back button, and
// otherwise pauses the music and ends the director (the app closes).
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Rect.h"

namespace loom {
class Menu;
class MenuItemImage;
class ProgressTimer;
class Sprite;
}  // namespace loom

class BaseItem;
class PlayBonusMessage;

class BaseScene : public loom::Layer {
public:
    // Z-orders on the layer; the pointer is above the HUD and the bar.
    static constexpr int kBackgroundZ = 0;
    static constexpr int kProgressBarZ = 5;
    static constexpr int kHudMenuZ = 5;
    static constexpr int kNavMenuZ = 5;
    static constexpr int kCameraFlashZ = 99;
    static constexpr int kHouseBannerZ = 100;
    static constexpr int kBonusPromptZ = 300;
    static constexpr int kPointerZ = 30;  // over the strip picker too

    bool init() override;
    // The step being played on a screen made of steps (the treatments, the
    // bathroom: their gameMode), else -1.
    virtual int currentGameMode() const { return -1; }
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // Placeholders: each shows the message box "Assert error". Every scene
    // that can reach them overrides them; the sender is the pressed item,
    // or nullptr when called from code.
    virtual void replayButtonCallback(loom::Ref* sender = nullptr);
    virtual void nextBtnPressed(loom::Ref* sender = nullptr);
    virtual void prevBtnPressed(loom::Ref* sender = nullptr);

    void setBackground(const char* path);
    // The background and the pictures laid on it that stay where they are
    // (its first children, in drawing order) are shown from one copy of
    // their screen pixels while nothing of them changes (StillBackdrop).
    void keepStillFromCopy(const std::vector<loom::Sprite*>& laidOn);
    void addHUD();
    void setNavButtons();
    void addMiniProgressBar();
    void moveInProgressBar();
    void moveOutProgressBar();
    // The pointing hand beside a node, nudging towards it, clear of the
    // bar, the HUD and handKeepClear.
    void showIndicatorAtNode(loom::Node* node);
    // What else the hand must not cover, in world space: a scene showing
    // the client's hands lists them (none by default).
    virtual std::vector<loom::Rect> handKeepClear() const;
    // Stops and hides the hint pointer, if there is one yet.
    void hidePointer();
    void addSparkle(loom::Sprite* sprite);
    // The item is not used; the prompt is the same for every locked strip.
    void showPlayDailyBonusMessage(BaseItem* item);
    void hidePlayDailyBonusMessage();

    // HUD actions (the end scene reuses camera and home).
    void pauseButtonCallback(loom::Ref* sender);
    void soundButtonCallback(loom::Ref* sender);
    void cameraButtonCallback(loom::Ref* sender);
    void homeButtonCallback(loom::Ref* sender);
    void onPhotoTaken();

    // ---- Dragged tools (the treatments and the bathroom) ---------------------
    // A dragged tool's tag is its held flag: held from a grab until the
    // finger is lifted.
    static constexpr int kToolFree = 0;
    static constexpr int kToolHeld = 1;
    // Where a dragged tool stands for a finger at `p` (the background's
    // space): above 79 per cent of the height the finger may go on, but the
    // tool stays at 78 per cent, never pushed under the HUD.
    loom::Point toolPositionBelowHud(loom::Point p) const;
    // Stops what the tool is doing, slides it to `home` (the background's
    // space) in 0.5 s, then points at it.
    void sendToolHome(loom::Sprite* tool, const loom::Point& home);

    // ---- Shared by the screens ----------------------------------------------
    // A new scene holding the layer (nullptr stays nullptr).
    static loom::Scene* sceneWithLayer(loom::Layer* layer);
    // Replaces the running scene through a 0.5 s fade via white.
    static void fadeToScene(loom::Node* scene);
    // The same for a scene built here: its pictures decode on a worker while
    // the fade covers the screen, instead of stalling the tap. A scene built
    // from a folder of its own (a treatment's, the bath's) is built once the
    // folder is there (loom::AssetPacks: a web page may still be fetching it).
    static void fadeToNewScene(const std::function<loom::Node*()>& makeScene, const std::string& folder = "");
    // A menu item showing one picture, pressed or not.
    static loom::MenuItemImage* imageButton(const char* path, loom::Ref* target,
                                            loom::SEL_MenuHandler selector);
    // The scale of a button on this screen: the fit of narrow frames, and
    // at least a finger's size on the glass (ScreenFit::targetScale).
    static float buttonScale(const loom::Node* button);
    // The play button's breathing (also the end scene's replay button):
    // from scale (0.9, 0.8), forever to (0.8, 0.85) and back, 0.5 s each,
    // times breathingScale (the fit of narrow frames, or more where the
    // smallest breath would be less than a finger's size).
    static float breathingScale(const loom::Node* node);
    static void runBreathing(loom::Node* node);

    // The house icons banner comes from the cross promotion. Until it hands
    // in its source, setBackground adds no banner.
    using HouseBannerSource = loom::Node* (*)();
    static HouseBannerSource houseIconsBannerSource;

    // ---- State (plain fields) -------------------------------------------------
    loom::Sprite* background = nullptr;
    loom::MenuItemImage* nextButton = nullptr;
    loom::MenuItemImage* backButton = nullptr;
    loom::MenuItemImage* homeButton = nullptr;
    loom::MenuItemImage* menuButton = nullptr;
    loom::MenuItemImage* soundButton = nullptr;
    loom::MenuItemImage* cameraButton = nullptr;
    loom::MenuItemImage* replayButton = nullptr;
    loom::Menu* hudMenu = nullptr;
    loom::Menu* navMenu = nullptr;
    bool hudOpen = false;
    // The window size after init; the background's size after setBackground.
    loom::Size backgroundSize;
    loom::Sprite* pointer = nullptr;
    loom::ProgressTimer* progressTimer = nullptr;
    loom::Sprite* progressBase = nullptr;
    float progressPercent = 0;  // 0-100, shown when the bar slides in
    bool progressShown = false;
    bool bonusPromptShown = false;
    PlayBonusMessage* bonusPrompt = nullptr;

protected:
    BaseScene() = default;

private:
    std::vector<loom::Rect> handKeepClearAll() const;
};
