// BathroomScene: the bath after the face treatment, six steps in a fixed
// order: shower, towel, shampoo, rinse, soap, rinse. Each step has one tool
// the player drags (shower, towel, soap) or one area the player rubs (the
// foam on the head). A step ends when its progress reaches 99 per cent and
// the finger is lifted; after the last step the scene fades to the end
// scene.
//
//     loom::Director::sharedDirector()->replaceScene(BathroomScene::scene());
//
// Everything is a child of the background and positions are in its space;
// W and H are `backgroundSize`. Progress is never measured from pixels: the
// shower counts moves, the towel counts strokes, and the shampoo and soap
// steps read the overlay's opacity. The back key acts as the (hidden) back
// button and leads to the character selection.
#pragma once

#include "engine/base/Point.h"
#include "scenes/BaseScene.h"

namespace loom {
class LayerColor;
class ParticleSystem;
class RenderTexture;
class Sprite;
}  // namespace loom

enum GAME_MODE {
    MODE_SHOWER = 1,
    MODE_TOWEL = 2,
    // 3 is not a step.
    MODE_SHAMPOO = 4,
    MODE_SHAMPOO_RINSE = 5,
    MODE_SOAP = 6,
    MODE_SOAP_RINSE = 7,
    MODE_DONE = 8,
};

class BathroomScene : public BaseScene {
public:
    static BathroomScene* create();
    static loom::Scene* scene();
    ~BathroomScene() override;

    bool init() override;
    int currentGameMode() const override { return static_cast<int>(gameMode); }

    void setCharacter();
    void setContent();
    void setGameMode(GAME_MODE mode);
    void moveToNextMode();
    // Brings the towel in; only in the towel step.
    void towelButtonCallback();
    void startShampooSpill();
    void enableTouches();

    void nextBtnPressed(loom::Ref* sender = nullptr) override;
    void prevBtnPressed(loom::Ref* sender = nullptr) override;
    void replayButtonCallback(loom::Ref* sender = nullptr) override;

    void touchesBegan(const loom::TouchSet& touches) override;
    void touchesMoved(const loom::TouchSet& touches) override;
    void touchesEnded(const loom::TouchSet& touches) override;
    void touchesCancelled(const loom::TouchSet& touches) override;

    // ---- State (plain fields) -------------------------------------------------
    GAME_MODE gameMode = MODE_SHOWER;
    loom::Sprite* character = nullptr;
    loom::LayerColor* waterLayer = nullptr;
    loom::RenderTexture* waterTexture = nullptr;
    // Drawn into the water texture; held by the scene, never in the tree.
    loom::Sprite* eraserMask = nullptr;
    loom::Sprite* towel = nullptr;
    float towelStrokes = 0;
    loom::Sprite* shower = nullptr;
    loom::Point showerHome;
    loom::ParticleSystem* showerParticles = nullptr;
    loom::Sprite* shampooBottle = nullptr;
    loom::ParticleSystem* shampooSpill = nullptr;
    loom::Sprite* shampooFoam = nullptr;
    loom::ParticleSystem* foamBubbles = nullptr;
    loom::Sprite* soap = nullptr;
    loom::ParticleSystem* soapBubbles = nullptr;
    loom::Sprite* soapLayer = nullptr;
    loom::Point soapHomeRatio{0.23f, 0.7f};
    loom::Point towelHomeRatio{0.27f, 0.45f};
    loom::Point headPoint;
    // Where the hand points in the shampoo step: on the client's hair.
    loom::Node* hairMark = nullptr;

    // The client's hands, which the hint hand leaves free.
    std::vector<loom::Rect> handKeepClear() const override;

protected:
    BathroomScene() = default;

private:
    // Sets the progress and the bar's displayed percentage together.
    void setProgress(float percent);
    // An emitter from the file, showing the image, scaled for the display,
    // not emitting yet.
    loom::ParticleSystem* makeEmitter(const char* plist, const char* image, bool grouped);
    // Sends a tool off the right edge and hides it.
    void sendOffRight(loom::Sprite* tool);
    loom::Point towelHome() const;
    loom::Point soapHome() const;
    bool isStepComplete() const;

    void touchBeganAt(const loom::Point& inBackground);
    void touchMovedTo(const loom::Point& worldLocation);
    void touchReleased();
    void releaseShower();
    // The held tool's looping sound: starting one stops the one before;
    // stopping it leaves every other sound playing.
    void startToolLoop(unsigned id);
    void stopToolLoop();
    // The drops the towel did not reach fade out; the texture ends empty.
    void dryOff();

    unsigned toolLoop_ = 0;
};
