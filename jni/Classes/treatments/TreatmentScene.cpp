#include "treatments/TreatmentScene.h"

#include <algorithm>
#include <cmath>

#include "app/BaseItem.h"
#include "app/GameManager.h"
#include "app/PointSet.h"
#include "app/ScreenFit.h"
#include "app/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/RectStrips.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionMoveInL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/OpaqueCover.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "host/GoogleAnalyticsX.h"
#include "scenes/CharacterSelectionScene.h"

using namespace loom;

bool TreatmentScene::bakesStillClients_ = true;

TreatmentScene::~TreatmentScene() {
    for (Ref* object : held_) object->release();
    releaseAndClear(points);
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

bool TreatmentScene::initTreatment(const char* backgroundPath, const char* screenName) {
    if (!BaseScene::init()) return false;
    setKeypadEnabled(true);
    setBackground(backgroundPath);
    GoogleAnalyticsX::GA_sendScreenMeasurement(screenName);
    addHUD();
    addMiniProgressBar();
    setCharacter();
    setContent();
    if (clientIsStill() && bakesStillClients_) bakeClientIntoBackground();
    // Where the client was not baked into the background's own pixels (a
    // background scaled to the frame), both are shown from a copy of the
    // screen's pixels while they stay as they are.
    if (character && character->getParent() == background && bakesStillClients_) keepStillFromCopy({character});
    setGameMode(0);
    return true;
}

void TreatmentScene::bakeClientIntoBackground() {
    if (!background || !character || character->getParent() != background || !Renderer::shared().hasContext()) return;
    Texture2D* backdrop = background->getTexture();
    Texture2D* client = character->getTexture();
    if (!backdrop || !client || client->cacheKey().empty()) return;
    const Point origin = background->convertToWorldSpace(Point());
    const Point unit = background->convertToWorldSpace(Point(1, 1));
    auto whole = [](float v) { return std::fabs(v - std::floor(v + 0.5f)) < 1e-3f; };
    if (Texture2D::contentScaleFactor() != 1.0f || !whole(origin.x) || !whole(origin.y) ||
        std::fabs(unit.x - origin.x - 1) > 1e-4f || std::fabs(unit.y - origin.y - 1) > 1e-4f)
        return;

    const Size size = background->getContentSize();
    RenderTexture* baked = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    Sprite* backdropCopy = Sprite::createWithTexture(backdrop);
    // As placed: its trimmed parts, where it stands.
    Sprite* clientCopy = Sprite::create(client->cacheKey());
    if (!baked || !backdropCopy || !clientCopy) return;
    backdropCopy->setPosition(Point(0.5f * size.width, 0.5f * size.height));
    clientCopy->setPosition(character->getPosition());
    clientCopy->setScaleX(character->getScaleX());
    clientCopy->setScaleY(character->getScaleY());
    clientCopy->setRotation(character->getRotation());
    clientCopy->setFlipX(character->isFlipX());
    clientCopy->setFlipY(character->isFlipY());
    // Opaque black, as the screen under the background; only pictures laid
    // over it follow, so every pixel stays opaque.
    baked->clear(0, 0, 0, 1);
    baked->drawPictureWhenReady(backdropCopy);
    baked->drawPictureWhenReady(clientCopy);
    baked->getTexture()->setKnownOpaque(true);
    // Its node stays under the background (its own sprite hidden) only so
    // that the pictures are drawn, waiting for their decodes, before the
    // background first shows them.
    baked->getSprite()->setVisible(false);
    background->addChild(baked, -1);
    background->setTexture(baked->getTexture());
    background->setFlipY(true);  // GL keeps the bottom row first

    character->removeFromParent();
    character = nullptr;
    TextureCache::shared().removeTexture(backdrop);
    TextureCache::shared().removeTexture(client);
}

void TreatmentScene::holdOutsideTree(Ref* object) {
    if (!object) return;
    object->retain();
    held_.push_back(object);
}

bool TreatmentScene::releaseHeld(Ref* object) {
    auto it = std::find(held_.begin(), held_.end(), object);
    if (!object || it == held_.end()) return false;
    held_.erase(it);
    object->release();
    return true;
}

void TreatmentScene::releaseBakedPicture(Sprite* picture) {
    if (!picture || std::find(held_.begin(), held_.end(), static_cast<Ref*>(picture)) == held_.end()) return;
    if (Texture2D* texture = picture->getTexture()) TextureCache::shared().removeTexture(texture);
    releaseHeld(picture);
}

LayerColor* TreatmentScene::makeDrawLayer(const char* sizePicture) {
    Sprite* picture = Sprite::create(sizePicture);
    const Size size = picture->getContentSize();
    LayerColor* layer = LayerColor::create(Color4B{120, 0, 120, 0}, size.width, size.height);
    layer->ignoreAnchorPointForPosition(false);
    return layer;
}

Sprite* TreatmentScene::addTool(const char* path, bool fromRight, int z) {
    Sprite* tool = Sprite::create(path);
    const float fit = ScreenFit::factor();
    if (fit < 1.0f) tool->setScale(fit);
    const float halfWidth = 0.5f * tool->getContentSize().width;
    const float x = fromRight ? backgroundSize.width + halfWidth : -halfWidth;
    tool->setPosition(Point(x, toolHomeRatio.y * backgroundSize.height));
    tool->setTag(kToolFree);
    background->addChild(tool, z);
    return tool;
}

Sprite* TreatmentScene::makeLayerPicture(const char* path, const BlendFunc& blend) {
    Sprite* picture = Sprite::create(path);
    const Size layer = drawLayer->getContentSize();
    picture->setPosition(Point(0.5f * layer.width, 0.5f * layer.height));
    picture->setBlendFunc(blend);
    holdOutsideTree(picture);
    return picture;
}

RenderTexture* TreatmentScene::makeLayerTexture(bool visible, int z) {
    const Size layer = drawLayer->getContentSize();
    RenderTexture* texture = RenderTexture::create(static_cast<int>(layer.width), static_cast<int>(layer.height));
    texture->setPosition(Point(0.5f * layer.width, 0.5f * layer.height));
    texture->getTexture()->setAntiAliasTexParameters();
    texture->clear(0, 0, 0, 0);
    if (visible) {
        drawLayer->addChild(texture, z);
    } else {
        holdOutsideTree(texture);
    }
    return texture;
}

std::vector<Rect> TreatmentScene::picturePartsInLayer(const Sprite* picture) {
    std::vector<Rect> parts;
    if (!picture) return parts;
    const AffineTransform toLayer = picture->nodeToParentTransform();
    for (const Rect& part : picture->drawnParts()) parts.push_back(toLayer.applyToRect(part));
    if (parts.empty()) parts.push_back(toLayer.applyToRect(Rect(Point(), picture->getContentSize())));
    return parts;
}

void TreatmentScene::addHairRemovalSteps(const HairRemoval& setup) {
    // The layer pictures are asked for first and together, so that their
    // decodes (when deferred) run side by side and their bakes come early.
    for (const char* picture : {setup.longHair, setup.wax, setup.smallHair})
        if (picture) TextureCache::shared().addImage(picture);
    Sprite* shaver = addTool("Tools/shaver.png", setup.toolsFromRight, setup.toolZ);
    Sprite* shaverTip = makeLayerPicture("Tools/shaver_tip.png", eraseBlend);
    longHairTexture = makeLayerTexture(true, 1);
    Sprite* longHairImage = makeLayerPicture(setup.longHair, BlendFunc::premultiplied());
    longHairTexture->drawPictureWhenReady(longHairImage);
    // The shaver only takes hair away: nothing shows outside the picture.
    longHairTexture->setShownParts(picturePartsInLayer(longHairImage));
    releaseBakedPicture(longHairImage);

    Sprite* waxStick = addTool("Tools/wax_stick.png", setup.toolsFromRight, setup.toolZ);
    Sprite* waxStickTip = makeLayerPicture("Tools/wax_stick_tip.png", BlendFunc::premultiplied());
    waxTexture = makeLayerTexture(true, 3);
    waxImage = makeLayerPicture(setup.wax, BlendFunc::premultiplied());
    // Wax is laid through the wax picture: it never shows outside it.
    const std::vector<Rect> waxParts = picturePartsInLayer(waxImage);
    waxTexture->setShownParts(waxParts);

    Sprite* spatula = addTool("Tools/spatula.png", setup.toolsFromRight, setup.toolZ);
    Sprite* spatulaTip = makeLayerPicture("Tools/spatula_tip.png", eraseBlend);
    Sprite* smallHairImage = makeLayerPicture(setup.smallHair, BlendFunc::premultiplied());
    smallHairTexture = makeLayerTexture(true, 2);
    smallHairTexture->drawPictureWhenReady(smallHairImage);
    // The short hair, then the wax baked onto it; the spatula takes away.
    std::vector<Rect> smallHairParts = picturePartsInLayer(smallHairImage);
    smallHairParts.insert(smallHairParts.end(), waxParts.begin(), waxParts.end());
    smallHairTexture->setShownParts(coverWithStrips(smallHairParts));
    releaseBakedPicture(smallHairImage);

    PointSet* sample = setup.points ? setup.points() : nullptr;
    const int count = sample ? sample->count() : 0;
    bringPointsIntoView(sample, setup.mapping);
    // Whole per cent per point, the remainder dropped.
    const float progressPerPoint = count > 0 ? static_cast<float>(100 / count) : 0.0f;

    TreatmentStep shave;
    shave.tool = shaver;
    shave.tip = shaverTip;
    shave.stroke = TreatmentStep::Stroke::Erase;
    shave.target = longHairTexture;
    shave.mapping = setup.mapping;
    shave.points = setup.points;
    shave.progressPerPoint = progressPerPoint;
    shave.grabSound = &SoundManager::playTrimmerSound;
    shave.fadeOnComplete = longHairTexture->getSprite();

    TreatmentStep wax = shave;
    wax.tool = waxStick;
    wax.tip = waxStickTip;
    wax.stroke = TreatmentStep::Stroke::LayWax;
    wax.target = waxTexture;
    wax.grabSound = &SoundManager::playCreamRubSound;
    wax.fadeOnComplete = nullptr;

    TreatmentStep scrape = shave;
    scrape.tool = spatula;
    scrape.tip = spatulaTip;
    scrape.target = smallHairTexture;
    scrape.grabSound = &SoundManager::playTowelRubbingSoundLoop;
    scrape.fadeOnComplete = smallHairTexture->getSprite();
    scrape.bakeWaxFirst = true;

    steps = {shave, wax, scrape};
    exitFadeNode = smallHairTexture->getSprite();
}

// ---------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------

const TreatmentStep* TreatmentScene::currentStep() const {
    if (gameMode < 0 || gameMode >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<size_t>(gameMode)];
}

Point TreatmentScene::toolHome() const {
    return Point(ScreenFit::bandX(toolHomeRatio.x, backgroundSize.width), toolHomeRatio.y * backgroundSize.height);
}

void TreatmentScene::bringPointsIntoView(const PointSet* set, TreatmentStep::HitMapping mapping) {
    if (!set || set->count() == 0 || !drawLayer) return;
    float lo = 1, hi = 0;
    for (const PointFlag* point : *set) {
        lo = std::min(lo, point->x);
        hi = std::max(hi, point->x);
    }
    // Where the tip stands when it hits a point: through the direct mapping
    // a point is hit by the tip at that place of the layer, so it shows
    // shifted by the layer's offset in the background.
    const float width = backgroundSize.width;
    const float offset = mapping == TreatmentStep::HitMapping::Direct ? drawLayer->boundingBox().origin.x : 0;
    const float shift = ScreenFit::shiftIntoView(lo * width + offset, hi * width + offset, width);
    if (shift == 0) return;
    for (Node* node : {static_cast<Node*>(character), static_cast<Node*>(drawLayer)}) {
        if (node) node->setPositionX(node->getPositionX() + shift);
    }
}

void TreatmentScene::placeArtIntoView(const std::vector<Node*>& nodes, float left, float right, float margin) {
    artPlacement = ScreenFit::placeIntoView(left, right, backgroundSize.width, margin);
    for (Node* node : nodes) placeOverArt(node);
}

void TreatmentScene::placeOverArt(Node* node) const {
    if (!node || (artPlacement.scale == 1 && artPlacement.shift == 0)) return;
    node->setPosition(artPlacement.apply(node->getPosition()));
    node->setScaleX(node->getScaleX() * artPlacement.scale);
    node->setScaleY(node->getScaleY() * artPlacement.scale);
}

void TreatmentScene::releaseWaxPicture() {
    releaseBakedPicture(waxImage);
    waxImage = nullptr;
}

void TreatmentScene::setGameMode(int mode) {
    const TreatmentStep* leaving = currentStep();
    if (leaving && leaving->stroke == TreatmentStep::Stroke::LayWax && mode != gameMode) releaseWaxPicture();
    gameMode = mode;
    const TreatmentStep* step = currentStep();
    if (step && step->kind == TreatmentStep::Kind::Strips) {
        enterStripButton(step->onStripButton);
        return;
    }
    progressPercent = 0;
    if (!step) return;

    if (step->tool) {
        Sprite* tool = step->tool;
        tool->runAction(Sequence::create(MoveTo::create(1.0f, toolHome()),
                                         CallFunc::create([this, tool]() { showIndicatorAtNode(tool); })));
    }
    if (step->points) {
        releaseAndClear(points);
        points = step->points();
        if (points) points->retain();
    }
    if (step->bakeWaxFirst && waxTexture && step->target) {
        step->target->drawNode(waxTexture);
        waxTexture->removeFromParent();
        waxTexture = nullptr;
    }
    enableTouches();
}

void TreatmentScene::gotoNextMode() {
    const int next = gameMode + 1;
    if (next < static_cast<int>(steps.size())) {
        setGameMode(next);
        return;
    }
    const TreatmentStep* last = currentStep();
    if (last && last->kind == TreatmentStep::Kind::Strips) {
        setTouchEnabled(false);
        finishAfterStrips();
        return;
    }
    FiniteTimeAction* leave = CallFunc::create([this]() { nextBtnPressed(); });
    if (exitFadeNode) {
        exitFadeNode->runAction(Sequence::create(FadeOut::create(0.5f), leave));
    } else {
        runAction(leave);
    }
}

void TreatmentScene::enableTouches() { setTouchEnabled(true); }

// ---------------------------------------------------------------------------
// Touches: one finger is followed, whichever touch of the set comes first
// ---------------------------------------------------------------------------

void TreatmentScene::touchesBegan(const TouchSet& touches) {
    if (touches.empty() || !background) return;
    grab(background->convertToNodeSpace(touches.front()->getLocation()));
}

void TreatmentScene::touchesMoved(const TouchSet& touches) {
    if (touches.empty() || !background) return;
    drag(touches.front()->getLocation());
}

void TreatmentScene::touchesEnded(const TouchSet& touches) {
    if (touches.empty()) return;
    releaseTool();
}

void TreatmentScene::touchesCancelled(const TouchSet& touches) {
    if (touches.empty()) return;
    releaseTool();
}

void TreatmentScene::grab(const Point& inBackground) {
    const TreatmentStep* step = currentStep();
    if (!step || !step->tool) return;
    Sprite* tool = step->tool;
    if (!tool->boundingBox().containsPoint(inBackground) && !isOnRestPlaceOfSlidingTool(tool, inBackground)) return;

    // A tool grabbed while it is still sliding in or back follows the
    // finger from now on, instead of being pulled along its path: it is
    // taken to the finger at once, and the stroke counts from its first
    // move.
    tool->stopAllActions();
    tool->setPosition(toolPositionBelowHud(inBackground));
    tool->setTag(kToolHeld);
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopEffect(toolLoop_);
    toolLoop_ = step->grabSound ? (sound->*(step->grabSound))() : 0;
    hidePointer();
    if (!progressShown) moveInProgressBar();
}

bool TreatmentScene::isOnRestPlaceOfSlidingTool(const Sprite* tool, const Point& inBackground) const {
    // A child reaches for the tool where it rests, without waiting for it to
    // get there.
    if (tool->numberOfRunningActions() == 0) return false;
    Rect rest = tool->boundingBox();
    const Point home = toolHome();
    rest.origin = Point(rest.origin.x + home.x - tool->getPositionX(), rest.origin.y + home.y - tool->getPositionY());
    return rest.containsPoint(inBackground);
}

void TreatmentScene::drag(const Point& worldLocation) {
    const TreatmentStep* step = currentStep();
    if (!step || !step->tool || step->tool->getTag() != kToolHeld) return;

    step->tool->setPosition(toolPositionBelowHud(background->convertToNodeSpace(worldLocation)));
    afterToolMoved(*step);

    if (!step->tip || !drawLayer) return;
    // The tip follows the finger itself, unclamped.
    const Point inLayer = drawLayer->convertToNodeSpace(worldLocation);
    step->tip->setPosition(inLayer);
    strokeAt(*step);
    if (points) hitTest(*step);
}

void TreatmentScene::strokeAt(const TreatmentStep& step) {
    if (!step.target) return;
    switch (step.stroke) {
        case TreatmentStep::Stroke::Erase:
            step.target->drawNode(step.tip);
            break;
        case TreatmentStep::Stroke::LayWax: {
            if (!waxImage || !step.tip->getTexture()) return;
            // The wax picture shows where the tip lies, with the tip's
            // alpha, laid straight over the target in one draw: the target
            // stays bound from move to move, as a shaving move's does. Wax
            // is laid thick: as if each imprint went down kWaxThickeningMoves
            // times over itself, so a soft edge of the tip leaves a firm
            // edge of wax.
            Renderer& renderer = Renderer::shared();
            step.target->begin();
            if (!step.target->isDrawing()) return;
            Quad tip = step.tip->localQuad();
            const AffineTransform toLayer = step.tip->nodeToParentTransform();
            const Color4B tint = step.tip->vertexColor();
            for (Vertex* v : {&tip.bl, &tip.br, &tip.tl, &tip.tr}) {
                v->position = toLayer.apply(v->position);
                v->color = tint;
            }
            renderer.drawPictureThroughMask(waxImage->getTexture(), waxImage->parentToTextureCoords(),
                                            step.tip->getTexture(), tip, static_cast<float>(kWaxThickeningMoves),
                                            BlendFunc::premultiplied());
            step.target->end();
            break;
        }
    }
}

Rect TreatmentScene::tipHitBox(const TreatmentStep& step) const {
    if (!step.tip) return Rect();
    const Rect box = step.tip->boundingBox();
    Point origin = box.origin;
    switch (step.mapping) {
        case TreatmentStep::HitMapping::Layer: {
            // Both corners: a layer placed smaller on a narrow frame has a
            // smaller box.
            const Point a = background->convertToNodeSpace(drawLayer->convertToWorldSpace(origin));
            const Point b = background->convertToNodeSpace(
                drawLayer->convertToWorldSpace(Point(origin.x + box.size.width, origin.y + box.size.height)));
            return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        }
        case TreatmentStep::HitMapping::Direct:
            // The layer-space origin is read as a point of the background's
            // space. Reading it as a world point instead would put the box
            // off by the background's own offset, which is nothing on a 3:4
            // frame but (W - bw) / 2 on a phone, where the centred
            // background is wider than the window.
            break;
    }
    return Rect(origin, step.tip->getContentSize());
}

Point TreatmentScene::targetInBackground(const PointFlag& point, TreatmentStep::HitMapping mapping) const {
    // The background's size is read now: the points are fractions of it.
    const Size size = background->getContentSize();
    const Point p(size.width * point.x, size.height * point.y);
    return mapping == TreatmentStep::HitMapping::Layer ? artPlacement.apply(p) : p;
}

void TreatmentScene::hitTest(const TreatmentStep& step) {
    const Rect box = tipHitBox(step);
    bool flaggedAny = false;
    for (PointFlag* point : *points) {
        if (point->flag) continue;
        if (!box.containsPoint(targetInBackground(*point, step.mapping))) continue;
        point->flag = true;
        progressPercent += step.progressPerPoint;
        flaggedAny = true;
    }
    if (flaggedAny && progressTimer) {
        progressTimer->runAction(EaseSineOut::create(ProgressTo::create(0.15f, progressPercent)));
    }
}

bool TreatmentScene::isStepGoalMet() const {
    return points && points->flaggedCount() >= points->requiredCount();
}

bool TreatmentScene::isStepComplete() const { return progressShown && isStepGoalMet(); }

void TreatmentScene::releaseTool() {
    const TreatmentStep* step = currentStep();
    if (!step || !step->tool || step->tool->getTag() != kToolHeld) return;
    Sprite* tool = step->tool;
    tool->setTag(kToolFree);
    // The tool's loop only: a sparkle from the step before may still sound.
    SoundManager::sharedSoundManager()->stopEffect(toolLoop_);
    toolLoop_ = 0;

    if (!isStepComplete()) {
        sendToolHome(tool, toolHome());
        return;
    }

    setTouchEnabled(false);
    hidePointer();
    // From whatever opacity it has now: a picture thinned by the step fades
    // on from there.
    if (step->fadeOnComplete) step->fadeOnComplete->runAction(FadeTo::create(0.5f, 0));
    // Every tool leaves to the right, whichever side it came from.
    const Point exit(backgroundSize.width + 0.5f * tool->getContentSize().width, tool->getPositionY());
    tool->runAction(Sequence::create(MoveTo::create(1.0f, exit), Hide::create()));
    addSparkle(step->sparkleOn ? step->sparkleOn : tool);
    moveOutProgressBar();
    if (step->slowFadeBeforeNext) {
        step->slowFadeBeforeNext->runAction(
            Sequence::create(FadeOut::create(1.0f), CallFunc::create([this]() { gotoNextMode(); })));
        return;
    }
    gotoNextMode();
}

// ---------------------------------------------------------------------------
// Strip steps
// ---------------------------------------------------------------------------

void TreatmentScene::enterStripButton(SEL_MenuHandler onPress) {
    const char* picture = "Icons/bandages_icon.png";
    if (!stripButton) {
        stripButton = MenuItemImage::create(picture, picture, this, onPress);
        if (!stripButton) return;
        const float fit = ScreenFit::factor();
        if (fit < 1.0f) stripButton->setScale(fit);
        Menu* menu = Menu::create(stripButton);
        menu->setPosition(Point(0, 0));
        background->addChild(menu);
    }
    const float halfWidth = 0.5f * stripButton->getContentSize().width;
    stripButton->setPosition(Point(backgroundSize.width + halfWidth, toolHomeRatio.y * backgroundSize.height));
    MenuItemImage* button = stripButton;
    stripButton->runAction(Sequence::create(MoveTo::create(1.0f, toolHome()),
                                            CallFunc::create([this, button]() { showIndicatorAtNode(button); })));
}

PopupLayer* TreatmentScene::openStripPicker(const std::vector<BaseItem*>& items, PopupLayer::SEL_ItemPicked onChosen) {
    setTouchEnabled(false);
    hidePointer();
    PopupLayer* picker =
        PopupLayer::create(this, onChosen, loom_callfuncO_selector(TreatmentScene::stripPickerClosed), items);
    stripPicker = picker;
    if (!picker) return nullptr;
    addChild(picker, kStripPickerZ);
    // Its panel hides most of the scene while it is there.
    if (picker->popupBackground) OpaqueCover::shared().keep(picker->popupBackground);
    // Once it has dropped in, the hand shows what to pick.
    scheduleOnce(
        [this, picker](float) {
            if (stripPicker == picker && picker->getParent()) showIndicatorAtNode(picker->hintTarget());
        },
        PopupLayer::kSlideDuration, "picker.hint");
    return picker;
}

void TreatmentScene::stripPickerClosed(Ref*) {
    stripPicker = nullptr;
    hidePointer();
    enableTouches();
}

bool TreatmentScene::takeChosenStrip(BaseItem* item) {
    stripPicker = nullptr;
    hidePointer();
    if (!item) return false;
    if (item->locked) {
        showPlayDailyBonusMessage(item);
        return false;
    }
    return true;
}

void TreatmentScene::sendStripButtonAway(std::function<void()> then) {
    if (!stripButton) {
        if (then) then();
        return;
    }
    const Point away(-0.5f * stripButton->getContentSize().width, stripButton->getPositionY());
    stripButton->stopAllActions();
    stripButton->runAction(Sequence::create(MoveTo::create(0.5f, away), CallFunc::create([then]() {
                                                if (then) then();
                                            })));
}

void TreatmentScene::pullStripOff(Sprite* strip, std::function<void()> then) {
    if (!strip) return;
    SoundManager::sharedSoundManager()->playWaxOffSound();
    const Size size = strip->getContentSize();
    const Point off(backgroundSize.width + size.width, strip->getPositionY() + 0.5f * size.height);
    strip->runAction(Sequence::create(Spawn::create(RotateBy::create(1.0f, 1800), JumpTo::create(1.0f, off, size.height, 1)),
                                      Hide::create(), CallFunc::create([then]() {
                                          if (then) then();
                                      })));
}

void TreatmentScene::finishAfterStrips() {
    scheduleOnce([this](float) { nextBtnPressed(); }, 2.0f, "strips.finish");
}

// ---------------------------------------------------------------------------
// Leaving
// ---------------------------------------------------------------------------

Scene* TreatmentScene::sceneAfterTreatment() { return CharacterSelectionScene::scene(); }

void TreatmentScene::nextBtnPressed(Ref*) {
    GameManager::sharedGameManager()->onSceneCompleted();
    // Loops end with the scene; the last step's sparkle plays out.
    SoundManager::sharedSoundManager()->stopLoopingEffects();
    fadeToNewScene([this] { return sceneAfterTreatment(); }, folderAfterTreatment());
}

void TreatmentScene::prevBtnPressed(Ref*) {
    Director::sharedDirector()->replaceScene(TransitionMoveInL::create(0.5f, CharacterSelectionScene::scene()));
    SoundManager::sharedSoundManager()->playButtonClick();
}

void TreatmentScene::replayButtonCallback(Ref*) {
    Director::sharedDirector()->replaceScene(TransitionCrossFade::create(0.5f, freshScene()));
    SoundManager::sharedSoundManager()->playButtonClick();
}
