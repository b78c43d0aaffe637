// TreatmentScene: the mechanism every salon treatment runs on.
//
// A treatment is a fixed sequence of steps (game modes, from 0). In each the
// player drags one tool over the client; the tool's tip is drawn into render
// textures (erasing hair, or laying wax) and flags the target points under
// it. Lifting the finger with enough points flagged ends the step: the tool
// leaves, a sparkle plays, the bar slides out and the next step comes in.
//
// A scene derives from this class, builds its pictures in setCharacter and
// setContent, and describes its steps as rows of `steps`:
//
//     bool ArmsScene::init() {
//         return initTreatment("3_ArmsScene/bg.png", "Arms Wax Screen");
//     }
//     void ArmsScene::setContent() {
//         ...
//         steps.push_back(shaveStep);   // tool, tip, stroke, target, points…
//     }
//
// Everything is a child of the background, and positions are in the
// background's space: W and H are `backgroundSize`. The drawing layer holds
// the visible render textures; tips and pictures drawn into them sit at
// positions in the layer's space.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Point.h"
#include "app/ScreenFit.h"
#include "engine/render/BlendFunc.h"
#include "scenes/BaseScene.h"
#include "treatments/PopupLayer.h"
#include "treatments/TreatmentStep.h"

namespace loom {
class LayerColor;
class MenuItemImage;
class RenderTexture;
class Sprite;
}  // namespace loom

class BaseItem;
class PointFlag;
class PointSet;

class TreatmentScene : public BaseScene {
public:
    ~TreatmentScene() override;

    int currentGameMode() const override { return gameMode; }

    // Enters a step: the tool slides to its rest position, the points start
    // unflagged, touches come on.
    virtual void setGameMode(int mode);
    // Moves on after a completed step: the next row, or leaves after the last.
    virtual void gotoNextMode();
    virtual void enableTouches();

    void nextBtnPressed(loom::Ref* sender = nullptr) override;
    void prevBtnPressed(loom::Ref* sender = nullptr) override;
    void replayButtonCallback(loom::Ref* sender = nullptr) override;

    void touchesBegan(const loom::TouchSet& touches) override;
    void touchesMoved(const loom::TouchSet& touches) override;
    void touchesEnded(const loom::TouchSet& touches) override;
    // A cancelled touch (the app going to the background cancels every
    // finger) lets go of the tool as a lift would.
    void touchesCancelled(const loom::TouchSet& touches) override;

    // The blend pair the erasing tips carry.
    static constexpr loom::BlendFunc kEraseBlend{0, 0x0303};  // GL_ZERO, GL_ONE_MINUS_SRC_ALPHA

    // The step being played (also read by the headless runner's dumps).
    int gameMode = 0;
    loom::BlendFunc eraseBlend;
    // Rest position of every dragged tool, as fractions of (W, H).
    loom::Point toolHomeRatio;

    loom::Sprite* character = nullptr;
    loom::LayerColor* drawLayer = nullptr;
    loom::RenderTexture* longHairTexture = nullptr;
    loom::RenderTexture* smallHairTexture = nullptr;
    loom::RenderTexture* backHairTexture = nullptr;
    loom::RenderTexture* waxTexture = nullptr;
    // What a wax move lays where the tip lies (the wax step draws it
    // through the tip into waxTexture); kept outside the tree.
    loom::Sprite* waxImage = nullptr;
    PointSet* points = nullptr;

    // The scene's steps, filled by setContent.
    std::vector<TreatmentStep> steps;

    // Whether a release now would complete the current step: the bar is
    // shown and the step's goal is met.
    bool isStepComplete() const;
    // Once the wax is laid, its picture is done with: it leaves the GPU
    // (what was laid stays in the wax's target).
    void releaseWaxPicture();
    // The current step's row, or nullptr for a step the scene does not have.
    const TreatmentStep* currentStep() const;
    // The tip's hit box in the background's space, by the step's mapping.
    loom::Rect tipHitBox(const TreatmentStep& step) const;
    // Where a target point lies in the background's space, for the step's
    // mapping: the layer mapping's points belong to the art and go where
    // it was placed.
    loom::Point targetInBackground(const PointFlag& point, TreatmentStep::HitMapping mapping) const;
    // The rest position of the tools, in the background's space.
    loom::Point toolHome() const;

    // ---- Strip steps (back and face) ------------------------------------------
    // A strip step's row (TreatmentStep::strips(selector)) brings the strip
    // button in; the scene plays the step with the calls below, in this order:
    //
    //     enterStripButton(selector)        on entering the row: the button
    //                                       slides in, pointer on it
    //     openStripPicker(items, chosen)    from the button's callback
    //     if (takeChosenStrip(item)) ...    in the chosen callback: place the
    //                                       strips, sendStripButtonAway(...)
    //     pullStripOff(strip, followUp)     from touchesBegan
    //     finishAfterStrips()               when the last one is off
    //
    // The strip button (once it has entered) and the open picker; the
    // picker is a plain pointer, it removes itself.
    loom::MenuItemImage* stripButton = nullptr;
    PopupLayer* stripPicker = nullptr;

    // The picker's closed callback: forgets the picker, then enableTouches().
    void stripPickerClosed(loom::Ref* sender);

protected:
    TreatmentScene() = default;

    // The current step's goal: by default enough target points flagged. A
    // step that counts something else (moves, plucked hairs) overrides it.
    virtual bool isStepGoalMet() const;
    // Called on every move of a held tool, once it has followed the finger
    // and before its tip draws: the place for a step's own per-move rules.
    virtual void afterToolMoved(const TreatmentStep& step) { (void)step; }

    // Runs the shared creation sequence; a scene's init calls it.
    bool initTreatment(const char* backgroundPath, const char* screenName);
    virtual void setCharacter() = 0;
    virtual void setContent() = 0;
    // A new instance of the same scene, for the replay button.
    virtual loom::Scene* freshScene() = 0;
    // True for a scene whose client stays as it is, in place, through every
    // step: it is then baked into the background (see below).
    virtual bool clientIsStill() const { return false; }
public:
    // On unless turned off; off, a still client is drawn over the background
    // every frame as any picture is (the same frame, for twice the fill).
    static void setBakingStillClients(bool on) { bakesStillClients_ = on; }
protected:
    // Where the scene goes when it is finished.
    virtual loom::Scene* sceneAfterTreatment();
    // The folder of the assets that scene is built from, when it has its own.
    virtual const char* folderAfterTreatment() const { return ""; }

    // ---- Building blocks for setContent --------------------------------------
    // The transparent drawing layer, as large as the picture, positioned by
    // its centre; the caller places it and adds it.
    loom::LayerColor* makeDrawLayer(const char* sizePicture);
    // A dragged tool, waiting off screen on its entry side at the height of
    // the rest position, added to the background at z.
    loom::Sprite* addTool(const char* path, bool fromRight, int z);
    // A picture or tip kept outside the scene tree, at the layer's centre.
    loom::Sprite* makeLayerPicture(const char* path, const loom::BlendFunc& blend);
    // A render texture as large as the drawing layer, at its centre, cleared.
    // Added to the drawing layer at z when `visible`, else kept by the scene.
    loom::RenderTexture* makeLayerTexture(bool visible, int z);
    // Where a layer picture's pixels lie, in the drawing layer's space (a
    // trimmed picture's parts, else all of it; none without a picture).
    static std::vector<loom::Rect> picturePartsInLayer(const loom::Sprite* picture);
    // The three steps of a hair removal (shave the long hair, lay wax, take
    // wax and short hair off with the spatula), with their tools, tips,
    // pictures and textures. The drawing layer must be in place.
    struct HairRemoval {
        const char* longHair;
        const char* smallHair;
        const char* wax;
        bool toolsFromRight;
        int toolZ;
        PointSet* (*points)();
        TreatmentStep::HitMapping mapping;
    };
    void addHairRemovalSteps(const HairRemoval& setup);

    // ---- Strip step building blocks (see above) ------------------------------
    // Creates the strip button on first use, in a menu at the background's
    // origin, off the right edge at the rest height, and slides it to the
    // rest position in 1 s, then points at it. Pressing it calls `onPress`
    // on this scene; as a menu item it works whether touches are on or not.
    void enterStripButton(loom::SEL_MenuHandler onPress);
    // Touches off, pointer hidden, a picker of `items` added to the scene at
    // z 25 and kept in `stripPicker` (a previous pointer is forgotten).
    // `onChosen` gets the picked item; the cross calls stripPickerClosed.
    PopupLayer* openStripPicker(const std::vector<BaseItem*>& items, PopupLayer::SEL_ItemPicked onChosen);
    // First part of a strip-chosen callback: forgets the picker. A locked
    // item shows the play-for-bonus prompt and answers false; the scene then
    // stops and the strip button stays usable.
    bool takeChosenStrip(BaseItem* item);
    // The strip button slides off the left edge in 0.5 s (keeping its y),
    // then `then` runs (may be empty).
    void sendStripButtonAway(std::function<void()> then);
    // The wax-off sound; the strip spins 1800 degrees while it jumps off to
    // the right in 1 s, is hidden, then `then` runs (may be empty).
    void pullStripOff(loom::Sprite* strip, std::function<void()> then);
    // Leaves through nextBtnPressed 2 s from now (once).
    void finishAfterStrips();
    static constexpr int kStripPickerZ = 25;

    // On a narrow frame, moves the client and the drawing layer together so
    // that the place of every target point of `set` (where the tip stands
    // when it hits it) lies in the part of the background the window shows.
    void bringPointsIntoView(const PointSet* set, TreatmentStep::HitMapping mapping);

    // On a narrow frame, moves (and where it must, scales down) the nodes
    // laid out by the art's own coordinates so that [left, right] of the
    // art (background points, as laid out) lies in the part of the
    // background the window shows, `margin` inside its edges. The
    // placement is kept: target points of the layer mapping follow it, and
    // what is added later over the art takes it with placeOverArt.
    void placeArtIntoView(const std::vector<loom::Node*>& nodes, float left, float right, float margin);
    void placeOverArt(loom::Node* node) const;
    ScreenFit::Placement artPlacement;

    // Keeps a counted reference until the scene is destroyed.
    void holdOutsideTree(loom::Ref* object);
    // A layer picture that has been drawn into its render texture for good:
    // the scene lets it go, and its texture leaves the cache (and the GPU,
    // once nothing else shows it).
    void releaseBakedPicture(loom::Sprite* picture);
    // Drops the reference holdOutsideTree took (false when it holds none).
    bool releaseHeld(loom::Ref* object);

    // The node a finished scene fades before it leaves (the last hair texture).
    loom::Node* exitFadeNode = nullptr;

private:
    // Draws the client once into a copy of the background, which the
    // background then shows: one opaque picture instead of an opaque one and
    // a blended one every frame. Both pictures leave the cache. Only where
    // the background lies texel for texel on whole pixels (elsewhere the
    // client's edges would be filtered once instead of twice) and with a GL
    // context.
    void bakeClientIntoBackground();
    void grab(const loom::Point& inBackground);
    // Whether a touch lies where the tool, still moving, will rest.
    bool isOnRestPlaceOfSlidingTool(const loom::Sprite* tool, const loom::Point& inBackground) const;
    void drag(const loom::Point& worldLocation);
    void releaseTool();
    void strokeAt(const TreatmentStep& step);
    void hitTest(const TreatmentStep& step);

    static bool bakesStillClients_;
    std::vector<loom::Ref*> held_;
    // How thick a wax move lays its imprint: as that many layings of it.
    static constexpr int kWaxThickeningMoves = 16;
    // The held tool's looping sound, stopped on release (0: none).
    unsigned toolLoop_ = 0;
};
