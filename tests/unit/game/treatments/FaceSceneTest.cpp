// The face treatment as the player meets it: the layout of the client, the
// messy hair and the stray hairs; combing counted by moves over the messy
// hair; the tweezers plucking one hair per move with its sound; the
// moustache wax with its point set and completion rule; the strip picked,
// pulled off anywhere, and the move on to the bathroom.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/AudioLog.h"
#include "TreatmentFixture.h"
#include "app/GameManager.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "treatments/BathroomScene.h"
#include "treatments/FaceScene.h"
#include "treatments/PopupLayer.h"

using loom::Point;
using loom::Rect;
using loom::Size;
using loom::Sprite;

namespace {

using game_test::AudioLog;

// Every call that reaches the audio engine while it lives.
bool sparkles(const loom::Node* node) {
    for (loom::Node* child : node->getChildren()) {
        if (dynamic_cast<loom::ParticleSystem*>(child)) return true;
    }
    return false;
}

// Positions after a move, to a hundredth of a point.
void expectAt(const Point& actual, const Point& want) {
    EXPECT_NEAR(actual.x, want.x, 0.01f);
    EXPECT_NEAR(actual.y, want.y, 0.01f);
}

bool isPluckSound(const std::string& file) {
    return file == "Sounds/Sfx/tweezer_hair_0.wav" || file == "Sounds/Sfx/tweezer_hair_1.wav" ||
           file == "Sounds/Sfx/tweezer_hair_2.wav";
}

class FaceSceneTest : public treatments_test::TreatmentFixture {
protected:
    FaceScene* startFace() {
        FaceScene* scene = start<FaceScene>();
        EXPECT_NE(scene, nullptr);
        return scene;
    }

    // A finger on the messy hair, away from the clamp line.
    Point overMessyHair(const FaceScene* scene, float dx = 0) const {
        return worldPosition(scene->messyHair) + Point(dx, -100);
    }

    // Grabs the comb and makes `moves` moves over the messy hair.
    void comb(FaceScene* scene, int moves) {
        grabTool(scene);
        for (int i = 0; i < moves; ++i) move(overMessyHair(scene, static_cast<float>(i % 40)));
    }

    // Enters a later step directly, its tool slid in.
    void enter(FaceScene* scene, int mode) {
        scene->setGameMode(mode);
        step(1.1f);
    }

    // Where the finger puts the tweezers so that their tip's box is centred
    // on a point of the background.
    static Point tweezersFingerFor(const FaceScene* scene, const Point& inBackground) {
        const Rect box = scene->tweezersHitBox();
        const Point tipCentre = box.origin + Point(0.5f * box.size.width, 0.5f * box.size.height);
        const Point fromTool = tipCentre - scene->tweezers->getPosition();
        return scene->background->convertToWorldSpace(inBackground - fromTool);
    }

    static Point centreOf(const Rect& r) { return Point(r.midX(), r.midY()); }

    // Where the finger puts the wax stick's tip box so that it holds the
    // point and no other unflagged one: the point sits just inside one
    // corner of the box, the corner chosen to keep its neighbours out.
    Point waxFingerForOnly(const FaceScene* scene, const PointFlag* target) const {
        const TreatmentStep& wax = *scene->currentStep();
        const Size s = wax.tip->getContentSize();
        const Point p = pointPosition(scene, target);
        const float in = 0.5f;
        const Point corners[] = {p - Point(in, in), p - Point(s.width - in, in), p - Point(in, s.height - in),
                                 p - Point(s.width - in, s.height - in)};
        for (const Point& origin : corners) {
            const Rect box(origin, s);
            bool alone = true;
            for (PointFlag* other : *scene->points) {
                if (other != target && !other->flag && box.containsPoint(pointPosition(scene, other))) alone = false;
            }
            if (alone) return fingerOver(scene, wax, centreOf(box));
        }
        ADD_FAILURE() << "no corner keeps the neighbours out";
        return fingerOver(scene, wax, p);
    }
};

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

TEST_F(FaceSceneTest, ToolsWaitOffTheRightEdgeAndTheCombHasEntered) {
    FaceScene* scene = startFace();
    const Size bg = scene->backgroundSize;
    ASSERT_EQ(scene->gameMode, 0);
    EXPECT_NEAR(scene->comb->getPositionX(), 0.5f * bg.width, 0.01f);
    EXPECT_NEAR(scene->comb->getPositionY(), 0.1f * bg.height, 0.01f);
    EXPECT_TRUE(scene->pointer && scene->pointer->isVisible());

    for (Sprite* waiting : {scene->tweezers, scene->waxStick}) {
        EXPECT_FLOAT_EQ(waiting->getPositionX(), bg.width + 0.5f * waiting->getContentSize().width);
        EXPECT_FLOAT_EQ(waiting->getPositionY(), 0.1f * bg.height);
    }
    for (Sprite* tool : {scene->comb, scene->tweezers, scene->waxStick}) {
        EXPECT_EQ(tool->getParent(), scene->background);
        EXPECT_EQ(tool->getZOrder(), 4);
    }
}

TEST_F(FaceSceneTest, ClientMessyHairMoustacheAndWaxLayer) {
    FaceScene* scene = startFace();
    const Size client = scene->character->getContentSize();
    const Point messy = scene->background->convertToNodeSpace(
        scene->character->convertToWorldSpace(Point(0.5f * client.width, 0.6f * client.height)));
    EXPECT_EQ(scene->messyHair->getPosition(), messy);
    EXPECT_EQ(scene->messyHair->getOpacity(), 255);

    // The wax layer lies over the client's centre, the moustache at 40 per
    // cent of its height, the wax picture at 45 per cent.
    EXPECT_EQ(scene->drawLayer->getPosition(), Point(0.5f * client.width, 0.5f * client.height));
    EXPECT_EQ(scene->drawLayer->getZOrder(), 1);
    const Size layer = scene->drawLayer->getContentSize();
    EXPECT_EQ(layer, Sprite::create("6_FaceScene/Treatment/face-wax.png")->getContentSize());
    const Point moustache = scene->background->convertToNodeSpace(
        scene->drawLayer->convertToWorldSpace(Point(0.5f * layer.width, 0.4f * layer.height)));
    EXPECT_EQ(scene->faceHair->getPosition(), moustache);
    EXPECT_EQ(scene->waxImage->getPosition(), Point(0.5f * layer.width, 0.45f * layer.height));
    EXPECT_EQ(scene->waxTexture->getParent(), scene->drawLayer);
}

TEST_F(FaceSceneTest, StrayHairsInARowAcrossTheForehead) {
    FaceScene* scene = startFace();
    ASSERT_EQ(scene->hairs.size(), 30u);
    EXPECT_EQ(scene->hairTotal, 30);
    const Size client = scene->character->getContentSize();
    const float hairWidth = Sprite::create("Tools/one-hair-texture-for-particle.png")->getContentSize().width;
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        Sprite* hair = scene->hairs[static_cast<size_t>(i)];
        EXPECT_EQ(hair->getParent(), scene->background);
        EXPECT_EQ(hair->getAnchorPoint(), Point(1, 0));
        EXPECT_NEAR(hair->getPositionX(), 0.47f * client.width + i * 0.12f * hairWidth, 0.01f);
        EXPECT_NEAR(hair->getPositionY(), 0.7f * client.height, 0.01f);
        EXPECT_GE(hair->getScale(), 0.3f);
        EXPECT_LT(hair->getScale(), 1.3f);
        EXPECT_GE(hair->getRotation(), -15.0f);
        EXPECT_LE(hair->getRotation(), 15.0f);
    }
    // The tip is a small square near the tweezers' pointed end.
    const Size tweezers = scene->tweezers->getContentSize();
    EXPECT_EQ(scene->tweezersTip->getParent(), scene->tweezers);
    EXPECT_EQ(scene->tweezersTip->getContentSize(), Size(0.05f * tweezers.width, 0.05f * tweezers.width));
    EXPECT_EQ(scene->tweezersTip->boundingBox().origin, Point(0.1f * tweezers.width, 0.1f * tweezers.height));
    EXPECT_EQ(scene->tweezersTip->getOpacity(), 0);
}

TEST_F(FaceSceneTest, EachSceneLaysItsHairsOutAfresh) {
    FaceScene* first = startFace();
    std::vector<float> scales;
    for (Sprite* hair : first->hairs) scales.push_back(hair->getScale());
    FaceScene* second = startFace();
    std::vector<float> again;
    for (Sprite* hair : second->hairs) again.push_back(hair->getScale());
    EXPECT_NE(scales, again);
}

// ---------------------------------------------------------------------------
// Combing
// ---------------------------------------------------------------------------

TEST_F(FaceSceneTest, CombingMovesOverTheMessyHairCountHalfAPerCentEach) {
    FaceScene* scene = startFace();
    comb(scene, 10);
    EXPECT_FLOAT_EQ(scene->progressPercent, 5);
    EXPECT_FLOAT_EQ(scene->progressTimer->getPercentage(), 5) << "the bar is set directly, not animated";
    EXPECT_EQ(scene->messyHair->getOpacity(), 245);

    // Off the messy hair the comb follows the finger and counts nothing.
    const Point away(60, 60);
    ASSERT_FALSE(Rect(away - Point(130, 60), scene->comb->getContentSize())
                     .intersectsRect(scene->messyHair->boundingBox()));
    move(away);
    EXPECT_EQ(scene->comb->getPosition(), scene->background->convertToNodeSpace(away));
    EXPECT_FLOAT_EQ(scene->progressPercent, 5);
    EXPECT_EQ(scene->messyHair->getOpacity(), 245);
}

TEST_F(FaceSceneTest, CombingStopsCountingAtTheGoal) {
    FaceScene* scene = startFace();
    comb(scene, 198);
    EXPECT_FLOAT_EQ(scene->progressPercent, 99);
    EXPECT_EQ(scene->messyHair->getOpacity(), 57);
    for (int i = 0; i < 20; ++i) move(overMessyHair(scene, static_cast<float>(i % 40)));  // still down
    EXPECT_FLOAT_EQ(scene->progressPercent, 99);
    EXPECT_EQ(scene->messyHair->getOpacity(), 57);
    EXPECT_EQ(scene->gameMode, 0) << "the step ends with the lift";
}

struct CombRelease {
    const char* name;
    int moves;
    bool completes;
};

class CombReleaseTest : public FaceSceneTest, public ::testing::WithParamInterface<CombRelease> {};

const CombRelease kCombReleases[] = {
    {"OneMoveShort", 197, false},
    {"AtTheGoal", 198, true},
};

INSTANTIATE_TEST_SUITE_P(Face, CombReleaseTest, ::testing::ValuesIn(kCombReleases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(CombReleaseTest, TheLiftEndsTheStepOnlyAtTheGoal) {
    const CombRelease& c = GetParam();
    FaceScene* scene = startFace();
    comb(scene, c.moves);
    up(overMessyHair(scene));

    if (!c.completes) {
        EXPECT_EQ(scene->gameMode, 0);
        step(0.6f);
        expectAt(scene->comb->getPosition(), scene->toolHome());
        EXPECT_TRUE(scene->pointer->isVisible());
        EXPECT_FLOAT_EQ(scene->progressPercent, 98.5f);
        return;
    }
    EXPECT_EQ(scene->gameMode, 1);
    EXPECT_TRUE(sparkles(scene->messyHair));
    EXPECT_FALSE(sparkles(scene->comb));
    step(1.1f);
    EXPECT_EQ(scene->messyHair->getOpacity(), 0);
    EXPECT_FALSE(scene->comb->isVisible());
    EXPECT_FLOAT_EQ(scene->comb->getPositionX(), scene->backgroundSize.width + 0.5f * scene->comb->getContentSize().width);
    expectAt(scene->tweezers->getPosition(), scene->toolHome());
    EXPECT_FLOAT_EQ(scene->progressPercent, 0);
    EXPECT_FALSE(scene->progressShown);
}

// ---------------------------------------------------------------------------
// Plucking
// ---------------------------------------------------------------------------

TEST_F(FaceSceneTest, TweezersPluckOneHairPerMoveWithItsSound) {
    FaceScene* scene = startFace();
    enter(scene, 1);
    grabTool(scene);
    EXPECT_FALSE(scene->pointer->isVisible());

    // Every hair overlaps its neighbours: the tip over the first two still
    // takes one per move, the first of the list.
    AudioLog audio;
    Sprite* first = scene->hairs[0];
    Sprite* second = scene->hairs[1];
    const float scale = first->getScale(), rotation = first->getRotation();
    const bool flipped = first->isFlipX();
    move(tweezersFingerFor(scene, centreOf(first->boundingBox())));
    ASSERT_EQ(audio.effects().size(), 2u) << "the pointer's sound, then one pluck";
    EXPECT_EQ(audio.effects()[0], "Sounds/Pointer.wav");
    EXPECT_TRUE(isPluckSound(audio.effects()[1])) << audio.effects()[1];
    EXPECT_EQ(scene->hairs.size(), 29u);
    EXPECT_EQ(scene->hairs[0], second);

    // The plucked hair hangs from the tip's centre, as it grew.
    EXPECT_EQ(first->getParent(), scene->tweezersTip);
    const Size tip = scene->tweezersTip->getContentSize();
    EXPECT_EQ(first->getPosition(), Point(0.5f * tip.width, 0.5f * tip.height));
    EXPECT_FLOAT_EQ(first->getScale(), scale);
    EXPECT_FLOAT_EQ(first->getRotation(), rotation);
    EXPECT_EQ(first->isFlipX(), flipped);

    EXPECT_NEAR(scene->progressPercent, 100.0f / 30, 1e-4);
    step(0.2f);
    EXPECT_NEAR(scene->progressTimer->getPercentage(), 100.0f / 30, 1e-3) << "0.15 s to the new value";

    // A move away from the hairs plucks nothing.
    move(Point(100, 300));
    EXPECT_EQ(scene->hairs.size(), 29u);
}

// The jaws catch a hair the tweezers' point passes a little beside: a
// child's aim, not a pixel's.
TEST_F(FaceSceneTest, TheTweezersCatchAHairTheirPointPassesBeside) {
    FaceScene* scene = startFace();
    enter(scene, 1);
    grabTool(scene);
    Sprite* first = scene->hairs.front();
    const Rect box = first->boundingBox();
    // Beside the row's left end, clear of every other hair.
    move(tweezersFingerFor(scene, Point(box.minX() - 8, box.midY())));
    EXPECT_EQ(first->getParent(), scene->tweezersTip);
    EXPECT_EQ(scene->hairs.size(), 29u);
}

TEST_F(FaceSceneTest, ThePointerShowsTheLastHairAndStaysWhenThatOneIsPlucked) {
    FaceScene* scene = startFace();
    // Upright hairs of one size, so that a tip over the last hair's right
    // edge touches that hair alone.
    for (Sprite* hair : scene->hairs) {
        hair->setRotation(0);
        hair->setScale(1);
        hair->setFlipX(false);
    }
    enter(scene, 1);
    grabTool(scene);
    move(Point(100, 300));
    ASSERT_TRUE(scene->pointer->isVisible());
    const Point pointed = scene->pointer->getPosition();

    Sprite* last = scene->hairs.back();
    const Rect lastBox = last->boundingBox();
    const float catchSide = scene->tweezersHitBox().size.width;
    move(tweezersFingerFor(scene, Point(lastBox.maxX() - 1 + 0.5f * catchSide, lastBox.midY())));
    ASSERT_EQ(last->getParent(), scene->tweezersTip);
    EXPECT_EQ(scene->hairs.size(), 29u);
    EXPECT_TRUE(scene->pointer->isVisible());

    // The next grab hides it; the next move points at the new last hair,
    // one hair spacing to the left.
    up(Point(100, 300));
    step(0.6f);
    grabTool(scene);
    EXPECT_FALSE(scene->pointer->isVisible());
    move(Point(100, 300));
    EXPECT_TRUE(scene->pointer->isVisible());
    EXPECT_NEAR(scene->pointer->getPositionX() - pointed.x, -0.12f * last->getContentSize().width, 0.05f);
    EXPECT_FLOAT_EQ(scene->pointer->getPositionY(), pointed.y);
}

TEST_F(FaceSceneTest, ReleaseWithOneHairLeftSendsTheTweezersHome) {
    FaceScene* scene = startFace();
    enter(scene, 1);
    grabTool(scene);
    for (int i = 0; i < 29; ++i) move(tweezersFingerFor(scene, centreOf(scene->hairs[0]->boundingBox())));
    ASSERT_EQ(scene->hairs.size(), 1u);
    up(Point(100, 300));
    EXPECT_EQ(scene->gameMode, 1);
    step(0.55f);
    expectAt(scene->tweezers->getPosition(), scene->toolHome());
    EXPECT_NEAR(scene->progressPercent, 29 * 100.0f / 30, 1e-3);

    grabTool(scene);
    move(tweezersFingerFor(scene, centreOf(scene->hairs[0]->boundingBox())));
    ASSERT_TRUE(scene->hairs.empty());
    EXPECT_FLOAT_EQ(scene->progressPercent, 100);
    up(Point(100, 300));
    EXPECT_EQ(scene->gameMode, 2);
    EXPECT_TRUE(sparkles(scene->faceHair));

    // The plucked hairs leave with the tweezers.
    step(1.1f);
    EXPECT_EQ(scene->tweezersTip->getChildrenCount(), 30u);
    EXPECT_FALSE(scene->tweezers->isVisible());
    expectAt(scene->waxStick->getPosition(), scene->toolHome());
}

// ---------------------------------------------------------------------------
// The moustache wax
// ---------------------------------------------------------------------------

struct WaxCase {
    const char* name;
    int flagged;
    float progress;
    bool completes;
};

class WaxRelease : public FaceSceneTest, public ::testing::WithParamInterface<WaxCase> {};

const WaxCase kWaxCases[] = {
    {"TwelvePointsAreNotEnough", 12, 72, false},
    {"ThirteenPointsFinish", 13, 78, true},
    {"AllFifteenShowNinety", 15, 90, true},
};

INSTANTIATE_TEST_SUITE_P(Face, WaxRelease, ::testing::ValuesIn(kWaxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WaxRelease, SixPerCentPerPointAndThirteenToFinish) {
    const WaxCase& c = GetParam();
    FaceScene* scene = startFace();
    enter(scene, 2);
    ASSERT_EQ(scene->points->count(), 15);
    AudioLog audio;
    grabTool(scene);
    ASSERT_FALSE(audio.calls.empty());
    EXPECT_EQ(audio.calls[0].file, "Sounds/Sfx/Mask_Rub.wav");
    EXPECT_TRUE(audio.calls[0].loop);

    for (int i = 0; i < c.flagged; ++i) {
        move(waxFingerForOnly(scene, scene->points->at(i)));
        ASSERT_EQ(scene->points->flaggedCount(), i + 1) << "point " << i;
    }
    EXPECT_FLOAT_EQ(scene->progressPercent, c.progress);
    up(Point(100, 100));

    if (!c.completes) {
        EXPECT_EQ(scene->gameMode, 2);
        step(0.6f);
        expectAt(scene->waxStick->getPosition(), scene->toolHome());
        EXPECT_EQ(scene->points->flaggedCount(), c.flagged);
        return;
    }
    EXPECT_EQ(scene->gameMode, 3);
    EXPECT_TRUE(sparkles(scene->waxStick));
    EXPECT_FLOAT_EQ(scene->progressPercent, c.progress) << "the strip step keeps the bar's value";
}

// The tip's box follows the layer: the same finger flags the same points
// wherever the layer sits, because the layer mapping honours its position.
TEST_F(FaceSceneTest, WaxHitBoxUsesTheLayerMapping) {
    FaceScene* scene = startFace();
    enter(scene, 2);
    const TreatmentStep& wax = *scene->currentStep();
    EXPECT_EQ(wax.mapping, TreatmentStep::HitMapping::Layer);
    wax.tip->setPosition(Point(100, 120));
    const Rect box = scene->tipHitBox(wax);
    const Point layerOrigin = scene->drawLayer->boundingBox().origin;
    EXPECT_NEAR(box.origin.x, wax.tip->boundingBox().origin.x + layerOrigin.x, 0.01f);
    EXPECT_NEAR(box.origin.y, wax.tip->boundingBox().origin.y + layerOrigin.y, 0.01f);
}

TEST_F(FaceSceneTest, WaxShowsOnTheMoustacheWhereTheStickPassed) {
    FaceScene* scene = startFace();
    enter(scene, 2);
    const Point moustache = scene->drawLayer->convertToNodeSpace(worldPosition(scene->faceHair));
    ASSERT_EQ(texturePixel(scene->waxTexture, moustache.x, moustache.y).a, 0);
    grabTool(scene);
    move(scene->drawLayer->convertToWorldSpace(moustache));
    EXPECT_GT(texturePixel(scene->waxTexture, moustache.x, moustache.y).a, 0);
    EXPECT_EQ(texturePixel(scene->waxTexture, moustache.x + 100, moustache.y).a, 0);
}

// ---------------------------------------------------------------------------
// The strip
// ---------------------------------------------------------------------------

class FaceStripTest : public FaceSceneTest {
protected:
    // Plays the moustache wax to its end; the strip button slides in.
    FaceScene* startAtTheStrip() {
        FaceScene* scene = startFace();
        enter(scene, 2);
        grabTool(scene);
        for (PointFlag* point : *scene->points) {
            if (!point->flag) move(waxFingerForOnly(scene, point));
        }
        up(Point(100, 100));
        step(1.1f);
        return scene;
    }

    void pressStripButton(FaceScene* scene) {
        tap(worldPosition(scene->stripButton));
        step(1.1f);  // the picker has dropped in
    }

    // Picks a strip in the open picker as a tap on its button would.
    void pick(FaceScene* scene, int index) {
        PopupLayer* picker = scene->stripPicker;
        ASSERT_NE(picker, nullptr);
        picker->menuItemCallback(picker->stripButtons[static_cast<size_t>(index)]);
    }

    static int lockedIndex() {
        const std::vector<FaceStrip*>& strips = GameManager::sharedGameManager()->faceStrips;
        for (size_t i = 0; i < strips.size(); ++i) {
            if (strips[i]->locked) return static_cast<int>(i);
        }
        return -1;
    }

    void SetUp() override {
        FaceSceneTest::SetUp();
        GameManager* game = GameManager::sharedGameManager();
        if (game->faceStrips.empty()) game->getData();
    }
};

TEST_F(FaceStripTest, TheButtonEntersAfterTheWaxAndTouchesStayOff) {
    FaceScene* scene = startAtTheStrip();
    ASSERT_EQ(scene->gameMode, 3);
    ASSERT_NE(scene->stripButton, nullptr);
    expectAt(worldPosition(scene->stripButton), scene->background->convertToWorldSpace(scene->toolHome()));
    EXPECT_TRUE(shows(scene->stripButton, "Icons/bandages_icon.png"));
    EXPECT_TRUE(scene->pointer->isVisible());
    EXPECT_FALSE(scene->isTouchEnabled());
    EXPECT_FLOAT_EQ(scene->progressPercent, 90);
    EXPECT_EQ(scene->faceStrip, nullptr);
}

TEST_F(FaceStripTest, ThePickerShowsTheFaceStripsWhileTheButtonRests) {
    FaceScene* scene = startAtTheStrip();
    pressStripButton(scene);
    PopupLayer* picker = scene->stripPicker;
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getParent(), scene);
    EXPECT_EQ(picker->getZOrder(), 25);
    ASSERT_EQ(picker->stripItems.size(), 6u);
    for (BaseItem* item : picker->stripItems) EXPECT_EQ(item->category, "FaceStrip");
    EXPECT_FALSE(scene->stripButton->isEnabled());
    EXPECT_FALSE(scene->isTouchEnabled());
    // Dropped in, it has the hand on a strip that can be used, over it.
    ASSERT_TRUE(scene->pointer->isVisible());
    EXPECT_GT(scene->pointer->getZOrder(), picker->getZOrder());
    loom::MenuItem* hinted = picker->hintTarget();
    ASSERT_NE(hinted, nullptr);
    const auto at = std::find(picker->stripButtons.begin(), picker->stripButtons.end(), hinted);
    ASSERT_NE(at, picker->stripButtons.end());
    EXPECT_FALSE(picker->stripItems[static_cast<size_t>(at - picker->stripButtons.begin())]->locked);
    EXPECT_NEAR(scene->pointer->getPositionY(), worldPosition(hinted).y, 1.0f);

    // The cross closes it: touches and the button come back.
    picker->retain();  // to see it leave
    picker->closeButtonCallback();
    EXPECT_EQ(scene->stripPicker, nullptr);
    EXPECT_TRUE(scene->isTouchEnabled());
    EXPECT_TRUE(scene->stripButton->isEnabled());
    step(1.1f);
    EXPECT_EQ(picker->getParent(), nullptr) << "the picker rises and leaves";
    picker->release();
}

TEST_F(FaceStripTest, ALockedStripShowsTheBonusPromptAndTheButtonWorksAgain) {
    const int locked = lockedIndex();
    ASSERT_GE(locked, 0) << "a fresh catalogue has locked strips";
    FaceScene* scene = startAtTheStrip();
    pressStripButton(scene);
    pick(scene, locked);
    EXPECT_TRUE(scene->bonusPromptShown);
    EXPECT_EQ(scene->faceStrip, nullptr);
    EXPECT_EQ(scene->stripPicker, nullptr);
    EXPECT_TRUE(scene->stripButton->isEnabled());
    EXPECT_FALSE(scene->isTouchEnabled());

    step(1.1f);
    // The prompt owns the screen while it is up: a tap sends it down.
    tap(worldPosition(scene->stripButton));
    EXPECT_EQ(scene->stripPicker, nullptr);
    EXPECT_FALSE(scene->bonusPromptShown);
    step(0.5f);
    pressStripButton(scene);
    EXPECT_NE(scene->stripPicker, nullptr) << "a second picker opens";
}

TEST_F(FaceStripTest, AChosenStripCoversTheMoustacheAndATouchAnywherePullsIt) {
    FaceScene* scene = startAtTheStrip();
    pressStripButton(scene);
    pick(scene, 0);
    loom::Sprite* strip = scene->faceStrip;
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(shows(strip, "Grid/IngameItems/FaceStrip/1.png"));
    EXPECT_EQ(strip->getPosition(), scene->faceHair->getPosition());
    EXPECT_EQ(strip->getParent(), scene->background);
    EXPECT_EQ(strip->getZOrder(), 3);
    EXPECT_TRUE(scene->isTouchEnabled());
    EXPECT_TRUE(scene->pointer->isVisible());

    step(0.6f);
    EXPECT_FALSE(scene->stripButton->isVisible());
    EXPECT_FLOAT_EQ(scene->stripButton->getPositionX(), -0.5f * scene->stripButton->getContentSize().width);

    AudioLog audio;
    GameManager* game = GameManager::sharedGameManager();
    const int completedBefore = game->completedScenes;
    const Point far(40, 900);
    ASSERT_FALSE(strip->boundingBox().containsPoint(scene->background->convertToNodeSpace(far)));
    down(far);
    up(far);
    const std::vector<std::string> played = audio.effects();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], "Sounds/Sfx/wax_removing.wav");
    EXPECT_EQ(played[1], "Sounds/Sfx/Shimmer.mp3");
    EXPECT_FALSE(scene->faceHair->isVisible());
    EXPECT_FALSE(scene->waxTexture->getSprite()->isVisible());
    EXPECT_FALSE(scene->pointer->isVisible());

    // A second touch while the strip flies off pulls nothing more.
    step(0.5f);
    down(far);
    up(far);
    EXPECT_EQ(audio.effects().size(), 2u);

    step(0.6f);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FLOAT_EQ(strip->getRotation(), 1800);
    EXPECT_FALSE(scene->isTouchEnabled());
    EXPECT_EQ(game->completedScenes, completedBefore) << "the scene waits 2 s before it leaves";

    step(2.0f);  // then a 0.5 s fade through white
    step(0.6f);
    EXPECT_EQ(game->completedScenes, completedBefore + 1);
    EXPECT_NE(runningLayer<BathroomScene>(), nullptr);
}

}  // namespace
