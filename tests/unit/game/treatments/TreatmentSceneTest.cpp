// The treatment mechanism as the player meets it, on the arms and legs
// scenes: tools entering and leaving, the progress and completion rule of
// each point set, the release that falls one point short, the two hit box
// mappings, and the pixels the tips leave in the render textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/AudioLog.h"
#include "TreatmentFixture.h"
#include "app/GameManager.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/CharacterSelectionScene.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Image.h"
#include "treatments/ArmsScene.h"
#include "treatments/BackScene.h"
#include "treatments/FaceScene.h"
#include "treatments/LegsScene.h"

using loom::Point;
using treatments_test::TreatmentFixture;

namespace {

struct SceneCase {
    const char* name;
    bool arms;  // else legs
    int points;
    float progressPerPoint;
    int required;
    Point homeRatio;
    bool fromRight;
};

class TreatmentFlow : public TreatmentFixture, public ::testing::WithParamInterface<SceneCase> {
protected:
    TreatmentScene* startCase() {
        if (GetParam().arms) return start<ArmsScene>();
        return start<LegsScene>();
    }
};

const SceneCase kCases[] = {
    {"Arms", true, 25, 4, 22,
     Point(0.7f, 0.76f), true},
    {"Legs", false, 24, 4, 21,
     Point(0.12f, 0.45f), false},
};

INSTANTIATE_TEST_SUITE_P(Scenes, TreatmentFlow, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TreatmentFlow, ToolsRestOnTheirSideAndTheFirstHasEntered) {
    const SceneCase& c = GetParam();
    TreatmentScene* scene = startCase();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->steps.size(), 3u);
    const loom::Size bg = scene->backgroundSize;

    const loom::Sprite* first = scene->steps[0].tool;
    EXPECT_NEAR(first->getPositionX(), c.homeRatio.x * bg.width, 0.01f);
    EXPECT_NEAR(first->getPositionY(), c.homeRatio.y * bg.height, 0.01f);
    ASSERT_NE(scene->pointer, nullptr);
    EXPECT_TRUE(scene->pointer->isVisible());

    for (size_t i = 1; i < scene->steps.size(); ++i) {
        const loom::Sprite* waiting = scene->steps[i].tool;
        const float half = 0.5f * waiting->getContentSize().width;
        EXPECT_FLOAT_EQ(waiting->getPositionX(), c.fromRight ? bg.width + half : -half) << "tool " << i;
        EXPECT_FLOAT_EQ(waiting->getPositionY(), c.homeRatio.y * bg.height) << "tool " << i;
    }
    EXPECT_EQ(scene->points->count(), c.points);
}

TEST_P(TreatmentFlow, SweepingEveryPointFillsTheBarAndTheReleaseEndsTheStep) {
    const SceneCase& c = GetParam();
    TreatmentScene* scene = startCase();
    loom::Sprite* tool = scene->steps[0].tool;

    grabTool(scene);
    EXPECT_EQ(tool->getTag(), 1);
    EXPECT_TRUE(scene->progressShown);
    sweepPoints(scene);
    EXPECT_EQ(scene->points->flaggedCount(), c.points);
    EXPECT_FLOAT_EQ(scene->progressPercent, c.points * c.progressPerPoint);
    // The goal is met, but the step only ends when the finger is lifted.
    EXPECT_EQ(scene->gameMode, 0);

    up(worldPosition(tool));
    EXPECT_EQ(scene->gameMode, 1);
    EXPECT_EQ(tool->getTag(), 0);
    bool sparkling = false;
    for (loom::Node* child : tool->getChildren()) sparkling |= dynamic_cast<loom::ParticleSystem*>(child) != nullptr;
    EXPECT_TRUE(sparkling);

    step(1.1f);
    EXPECT_FLOAT_EQ(tool->getPositionX(), scene->backgroundSize.width + 0.5f * tool->getContentSize().width);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(scene->progressShown);
    EXPECT_FLOAT_EQ(scene->progressPercent, 0);
    EXPECT_EQ(scene->points->flaggedCount(), 0) << "a new step starts with a fresh set";
}

TEST_P(TreatmentFlow, ReleaseOnePointShortSendsTheToolHomeAndKeepsTheFlags) {
    const SceneCase& c = GetParam();
    TreatmentScene* scene = startCase();
    loom::Sprite* tool = scene->steps[0].tool;

    grabTool(scene);
    for (int i = 0; i < c.required - 1; ++i) scene->points->at(i)->flag = true;
    EXPECT_FALSE(scene->isStepComplete());
    move(Point(5, 5));  // far from every point
    up(Point(5, 5));

    EXPECT_EQ(scene->gameMode, 0);
    step(0.6f);
    const Point home = scene->toolHome();
    EXPECT_NEAR(tool->getPositionX(), home.x, 0.01f);
    EXPECT_NEAR(tool->getPositionY(), home.y, 0.01f);
    EXPECT_TRUE(scene->pointer->isVisible());
    EXPECT_EQ(scene->points->flaggedCount(), c.required - 1);

    // One more point on the next try is enough.
    grabTool(scene);
    scene->points->at(c.required - 1)->flag = true;
    EXPECT_TRUE(scene->isStepComplete());
    up(worldPosition(tool));
    EXPECT_EQ(scene->gameMode, 1);
}

// A child reaches for the tool where it rests without waiting for it: a
// touch there while the tool slides in (a new step) or back (after a
// release short of the goal) takes the tool to the finger, and the stroke
// that follows counts.
TEST_P(TreatmentFlow, AStrokeBegunWhileTheToolSlidesTakesItThereAndCounts) {
    struct Slide {
        const char* what;
        std::function<void(TreatmentScene*)> setUp;
    };
    const Slide slides[] = {
        {"sliding in", [this](TreatmentScene* scene) {
             grabTool(scene);
             sweepPoints(scene);
             up(worldPosition(scene->currentStep()->tool));
             ASSERT_EQ(scene->gameMode, 1);
             step(0.3f);
         }},
        {"sliding back", [this](TreatmentScene* scene) {
             grabTool(scene);
             move(Point(5, 5));
             up(Point(5, 5));
             step(0.2f);
         }},
    };
    for (const Slide& slide : slides) {
        SCOPED_TRACE(slide.what);
        TreatmentScene* scene = startCase();
        slide.setUp(scene);
        loom::Sprite* tool = scene->currentStep()->tool;
        const Point home = scene->toolHome();
        ASSERT_FALSE(tool->boundingBox().containsPoint(home)) << "the tool is still on its way, away from its rest";

        const Point finger = scene->background->convertToWorldSpace(home);
        down(finger);
        EXPECT_EQ(tool->getTag(), TreatmentScene::kToolHeld);
        EXPECT_NEAR(tool->getPositionX(), home.x, 0.01f);
        EXPECT_NEAR(tool->getPositionY(), home.y, 0.01f);
        step(0.5f);
        EXPECT_NEAR(tool->getPositionX(), home.x, 0.01f) << "no longer pulled along its path";

        PointFlag* target = nullptr;
        for (PointFlag* point : *scene->points)
            if (!point->flag) target = point;
        ASSERT_NE(target, nullptr);
        move(fingerOver(scene, *scene->currentStep(), pointPosition(scene, target)));
        EXPECT_TRUE(target->flag);
        up(finger);
    }
}

TEST_P(TreatmentFlow, TheWholeTreatmentOpensTheNextPartAndReturns) {
    TreatmentScene* scene = startCase();
    GameManager* game = GameManager::sharedGameManager();
    const int completedBefore = game->completedScenes;

    for (int mode = 0; mode < 3; ++mode) {
        ASSERT_EQ(scene->gameMode, mode);
        playStep(scene);
    }
    step(1.5f);  // the last texture fades, then a 0.5 s fade through white
    EXPECT_EQ(game->completedScenes, completedBefore + 1);
    EXPECT_NE(runningLayer<CharacterSelectionScene>(), nullptr);
}

TEST_F(TreatmentFixture, TouchBeganAwayFromTheToolMovesNothing) {
    ArmsScene* scene = start<ArmsScene>();
    loom::Sprite* tool = scene->steps[0].tool;
    const Point rest = tool->getPosition();
    down(Point(20, 20));
    move(fingerOver(scene, scene->steps[0], pointPosition(scene, scene->points->at(0))));
    EXPECT_EQ(tool->getPosition(), rest);
    EXPECT_EQ(scene->points->flaggedCount(), 0);
}

TEST_F(TreatmentFixture, AboveTheClampLineTheToolStaysLowWhileTheTipFollows) {
    ArmsScene* scene = start<ArmsScene>();
    loom::Sprite* tool = scene->steps[0].tool;
    grabTool(scene);
    const float H = scene->backgroundSize.height;
    move(Point(300, 0.9f * H));
    EXPECT_FLOAT_EQ(tool->getPositionY(), 0.78f * H);
    EXPECT_FLOAT_EQ(tool->getPositionX(), 300);
    const Point tipInWorld = scene->drawLayer->convertToWorldSpace(scene->steps[0].tip->getPosition());
    EXPECT_NEAR(tipInWorld.y, 0.9f * H, 0.01f);
}

// The direct mapping reads the tip's layer-space origin as a point of the
// background;
// the layer mapping also honours where the layer sits in the background.
TEST_F(TreatmentFixture, HitBoxMappings) {
    ArmsScene* scene = start<ArmsScene>();
    TreatmentStep step = scene->steps[0];
    step.tip->setPosition(Point(200, 300));
    const loom::Rect tipBox = step.tip->boundingBox();
    const Point layerOrigin = scene->drawLayer->boundingBox().origin;

    struct Case {
        TreatmentStep::HitMapping mapping;
        Point expectedOrigin;
    } cases[] = {
        {TreatmentStep::HitMapping::Direct, tipBox.origin},
        {TreatmentStep::HitMapping::Layer, tipBox.origin + layerOrigin},
    };
    for (const Case& c : cases) {
        step.mapping = c.mapping;
        const loom::Rect box = scene->tipHitBox(step);
        EXPECT_NEAR(box.origin.x, c.expectedOrigin.x, 0.01f);
        EXPECT_NEAR(box.origin.y, c.expectedOrigin.y, 0.01f);
        EXPECT_EQ(box.size, step.tip->getContentSize());
    }
    EXPECT_NE(layerOrigin, Point(0, 0)) << "the arms layer sits higher than the background's origin";
}

// On every frame the hit box lands at the same place of the art for the same
// place of the tip: the background is wider than a phone's window and
// centred, and the box must not move by that offset.
struct FrameCase {
    const char* name;
    float width, height;
};

class HitBoxOnFrames : public TreatmentFixture, public ::testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override {
        TreatmentFixture::SetUp();
        loom::GLView::sharedOpenGLView()->setFrameSize(GetParam().width, GetParam().height);
        loom::Director::sharedDirector()->setContentScaleFactor(1024.0f / GetParam().height);
    }
};

const FrameCase kFrames[] = {
    {"Tablet768x1024", 768, 1024}, {"Tablet800x1280", 800, 1280}, {"Phone1080x1920", 1080, 1920},
    {"Phone1080x2400", 1080, 2400}, {"Phone1440x3200", 1440, 3200},
};

INSTANTIATE_TEST_SUITE_P(Frames, HitBoxOnFrames, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(HitBoxOnFrames, DirectBoxFollowsTheTipOverTheArt) {
    run(ArmsScene::scene());
    step(1.1f);
    ArmsScene* scene = runningLayer<ArmsScene>();
    ASSERT_NE(scene, nullptr);
    const TreatmentStep& step = scene->steps[0];
    const loom::Size layer = scene->drawLayer->getContentSize();
    const loom::Size bg = scene->background->getContentSize();
    step.tip->setPosition(Point(0.5f * layer.width, 0.4f * layer.height));

    // What the box is on the art's own frame, as fractions of the background.
    const loom::Size tip = step.tip->getContentSize();
    const float s = 1024.0f / GetParam().height;  // art pixels per point
    const Point expected((384 - 0.5f * tip.width * s) / 768, (0.4f * 1024 - 0.5f * tip.height * s) / 1024);
    const loom::Rect box = scene->tipHitBox(step);
    EXPECT_NEAR(box.origin.x / bg.width, expected.x, 1e-4f);
    EXPECT_NEAR(box.origin.y / bg.height, expected.y, 1e-4f);
}

// ---------------------------------------------------------------------------
// Pixels in the render textures
// ---------------------------------------------------------------------------

class TreatmentPixels : public TreatmentFixture {
protected:
    // Alpha summed over a rect of a render texture (its own points).
    static long alphaSum(loom::RenderTexture* texture, const loom::Rect& r) {
        loom::Image image;
        if (!texture->readPixels(image)) return -1;
        long sum = 0;
        for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y) {
            for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x) {
                const int row = image.height() - 1 - y;
                if (x < 0 || row < 0 || x >= image.width() || row >= image.height()) continue;
                sum += image.data()[(static_cast<size_t>(row) * image.width() + x) * 4 + 3];
            }
        }
        return sum;
    }

    // Grabs the tool and drags the tip along a horizontal line of the
    // drawing layer, in small steps so that the imprints overlap, then lifts.
    void dragTipAlong(TreatmentScene* scene, float y, float x0, float x1) {
        grabTool(scene);
        for (float x = x0; x <= x1; x += 4) move(scene->drawLayer->convertToWorldSpace(Point(x, y)));
        up(scene->drawLayer->convertToWorldSpace(Point(x1, y)));
    }

    // The line runs across the middle of the arm.
    static constexpr float kLineY = 330, kX0 = 330, kX1 = 430;
    static loom::Rect onLine() { return loom::Rect(kX0, kLineY - 2, kX1 - kX0, 4); }
    static loom::Rect farFromLine() { return loom::Rect(kX0, kLineY + 180, kX1 - kX0, 40); }
};

TEST_F(TreatmentPixels, ShavingErasesLongHairAlongThePathOnly) {
    ArmsScene* scene = start<ArmsScene>();
    const long onBefore = alphaSum(scene->longHairTexture, onLine());
    const long farBefore = alphaSum(scene->longHairTexture, farFromLine());
    ASSERT_GT(onBefore, 0) << "the path must cross hair";
    ASSERT_GT(farBefore, 0);

    dragTipAlong(scene, kLineY, kX0, kX1);
    EXPECT_EQ(alphaSum(scene->longHairTexture, onLine()), 0);
    EXPECT_EQ(alphaSum(scene->longHairTexture, farFromLine()), farBefore);
}

TEST_F(TreatmentPixels, WaxShowsOnlyWhereTheStickPassedAndThePictureIsOpaque) {
    ArmsScene* scene = start<ArmsScene>();
    scene->setGameMode(1);
    step(1.1f);
    ASSERT_EQ(alphaSum(scene->waxTexture, loom::Rect(0, 0, 768, 1024)), 0) << "no wax before the first stroke";

    dragTipAlong(scene, kLineY, kX0, kX1);
    EXPECT_GT(alphaSum(scene->waxTexture, onLine()), 0);
    EXPECT_EQ(alphaSum(scene->waxTexture, farFromLine()), 0);

    // A stroke where the wax picture is transparent (the top left corner of
    // the layer, away from the client) lays nothing.
    const loom::Rect corner(10, 960, 80, 4);
    dragTipAlong(scene, 962, 10, 90);
    EXPECT_EQ(alphaSum(scene->waxTexture, corner), 0);
}

// Every wax move lays one imprint of the wax picture through the tip: where
// the tip has alpha t and the picture p, the imprint covers
// c = 1 - (1 - t * p.a)^16 in the picture's own colour, over what was laid
// before. The reference works that out on the CPU, move by move, from the
// tip and the picture as they lie in the layer (copied, unblended, into a
// texture of their own); the scribble crosses back over its older parts
// and leaves the picture at the layer's transparent corner.
TEST_F(TreatmentPixels, EveryWaxMoveLaysOneThickImprintOfThePictureThroughTheTip) {
    ArmsScene* scene = start<ArmsScene>();
    scene->setGameMode(1);
    step(1.1f);
    const TreatmentStep& wax = scene->steps[1];
    const loom::Size layer = scene->drawLayer->getContentSize();
    const int w = static_cast<int>(layer.width), h = static_cast<int>(layer.height);
    loom::RenderTexture* copy = loom::RenderTexture::create(w, h);
    ASSERT_TRUE(copy);
    copy->retain();
    // A sprite as it lies in the layer, pixel for pixel (premultiplied).
    auto pixelsOf = [&](loom::Sprite* sprite, loom::Image& out) {
        const loom::BlendFunc blend = sprite->getBlendFunc();
        sprite->setBlendFunc(loom::BlendFunc::disabled());
        copy->clear(0, 0, 0, 0);
        copy->drawNode(sprite);
        sprite->setBlendFunc(blend);
        return copy->readPixels(out);
    };
    loom::Image picture;
    ASSERT_TRUE(pixelsOf(scene->waxImage, picture));
    ASSERT_EQ(picture.width(), w);
    std::vector<float> laid(static_cast<size_t>(w) * h * 4, 0.0f);  // premultiplied, 0..255
    auto layImprint = [&]() {
        loom::Image tip;
        if (!pixelsOf(wax.tip, tip)) return false;
        for (size_t i = 0; i < laid.size(); i += 4) {
            const float t = tip.data()[i + 3] / 255.0f, a = picture.data()[i + 3] / 255.0f;
            if (t == 0 || a == 0) continue;
            const float c = 1 - std::pow(1 - t * a, 16.0f);
            for (size_t k = 0; k < 4; ++k) {
                const float source = picture.data()[i + k] * c / a;
                laid[i + k] = std::round(source + laid[i + k] * (1 - c));
            }
        }
        return true;
    };

    grabTool(scene);
    std::vector<Point> path;
    for (int pass = 0; pass < 3; ++pass) {
        const float y = 280 + 40 * pass;
        for (float x = 300; x <= 460; x += 8) path.emplace_back(pass % 2 ? 760 - x : x, y);
    }
    for (float y = 250; y <= 420; y += 8) path.emplace_back(380, y);
    for (float x = 10; x <= 90; x += 8) path.emplace_back(x, 962);
    for (const Point& p : path) {
        move(scene->drawLayer->convertToWorldSpace(p));
        ASSERT_TRUE(layImprint());
    }
    up(scene->drawLayer->convertToWorldSpace(path.back()));

    loom::Image mine;
    ASSERT_TRUE(scene->waxTexture->readPixels(mine));
    ASSERT_EQ(mine.width(), w);
    ASSERT_GT(alphaSum(scene->waxTexture, onLine()), 0) << "the scribble must lay wax";
    // Colours are rounded to bytes by every blend: a little leeway.
    size_t worst = 0;
    int worstDiff = 0;
    for (size_t i = 0; i < laid.size(); ++i) {
        const int diff = std::abs(static_cast<int>(mine.data()[i]) - static_cast<int>(laid[i]));
        if (diff > worstDiff) {
            worstDiff = diff;
            worst = i;
        }
    }
    EXPECT_LE(worstDiff, 3) << "at pixel " << worst / 4 % w << ", row " << worst / 4 / w << ", channel "
                            << worst % 4 << ": " << int(mine.data()[worst]) << " for " << laid[worst];
    copy->release();
}

TEST_F(TreatmentPixels, TheSpatulaTakesWaxAndShortHairTogether) {
    ArmsScene* scene = start<ArmsScene>();
    scene->setGameMode(1);
    step(1.1f);
    dragTipAlong(scene, kLineY, kX0, kX1);
    scene->setGameMode(2);  // bakes the wax into the short hair texture
    step(1.1f);
    EXPECT_EQ(scene->waxTexture, nullptr);
    ASSERT_GT(alphaSum(scene->smallHairTexture, onLine()), 0) << "wax and stubble are on the line";

    dragTipAlong(scene, kLineY, kX0, kX1);
    EXPECT_EQ(alphaSum(scene->smallHairTexture, onLine()), 0);
}

// A still client is baked with the background into one picture: the frame
// is the one the two drawn one over the other give, pixel for pixel, and
// both pictures have left the cache.
TEST_F(TreatmentPixels, AClientBakedIntoTheBackgroundShowsTheSameFrame) {
    struct Case {
        const char* name;
        std::function<TreatmentScene*()> start;
        const char* backdrop;
        const char* client;
    };
    const Case cases[] = {
        {"arms", [this] { return static_cast<TreatmentScene*>(start<ArmsScene>()); }, "3_ArmsScene/bg.png",
         "3_ArmsScene/character.png"},
        {"legs", [this] { return static_cast<TreatmentScene*>(start<LegsScene>()); }, "4_LegsScene/bg.png",
         "4_LegsScene/character.png"},
    };
    loom::Director::sharedDirector()->setDrawingEnabled(true);
    // The hint hand nudges on its own clock: it is left out of both frames.
    auto frameOf = [this](TreatmentScene* scene, loom::Image& frame) {
        if (scene->pointer) scene->pointer->setVisible(false);
        step(1.0f / 60);
        return loom::ScreenCapture::captureFrame(frame);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loom::Image drawnApart, baked;
        TreatmentScene::setBakingStillClients(false);
        TreatmentScene* apart = c.start();
        ASSERT_NE(apart->character, nullptr);
        ASSERT_TRUE(frameOf(apart, drawnApart));
        TreatmentScene::setBakingStillClients(true);
        TreatmentScene* scene = c.start();
        ASSERT_TRUE(frameOf(scene, baked));

        EXPECT_EQ(scene->character, nullptr);
        EXPECT_TRUE(scene->background->getTexture()->isOpaque()) << "drawn without blending";
        EXPECT_EQ(loom::TextureCache::shared().textureForKey(c.backdrop), nullptr);
        EXPECT_EQ(loom::TextureCache::shared().textureForKey(c.client), nullptr);
        ASSERT_EQ(baked.dataLength(), drawnApart.dataLength());
        size_t differing = 0;
        for (size_t i = 0; i < baked.dataLength(); i += 4)
            if (!std::equal(baked.data() + i, baked.data() + i + 4, drawnApart.data() + i)) ++differing;
        EXPECT_EQ(differing, 0u) << "pixels that differ";
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Lost fingers and sounds that finish
// ---------------------------------------------------------------------------

// Going to the background cancels the finger mid-stroke: the tool is let go
// as on a lift, and only its own loop stops. The next touch, away from the
// tool, neither moves it nor erases anything.
TEST_F(TreatmentPixels, ACancelledTouchLetsGoOfTheToolAndStopsItsLoop) {
    ArmsScene* scene = start<ArmsScene>();
    const TreatmentStep& shave = scene->steps[0];
    game_test::AudioLog audio;
    grabTool(scene);
    ASSERT_EQ(audio.calls.size(), 1u);
    const loom::AudioCall trimmer = audio.calls[0];
    ASSERT_EQ(trimmer.file, "Sounds/Sfx/trimmer_cutting.wav");
    move(fingerOver(scene, shave, pointPosition(scene, scene->points->at(0))));
    const int flagged = scene->points->flaggedCount();

    loom::GLView::sharedOpenGLView()->cancelAllTouches();
    EXPECT_EQ(shave.tool->getTag(), TreatmentScene::kToolFree);
    std::vector<std::string> after;
    for (size_t i = 1; i < audio.calls.size(); ++i) after.push_back(audio.calls[i].op + " " + std::to_string(audio.calls[i].id));
    EXPECT_EQ(after, std::vector<std::string>{"stopEffect " + std::to_string(trimmer.id)});
    step(0.6f);
    EXPECT_EQ(shave.tool->getPosition(), scene->toolHome()) << "sent home as on a lift";

    const Point far = fingerOver(scene, shave, pointPosition(scene, scene->points->at(10)));
    const loom::Point inLayer = scene->drawLayer->convertToNodeSpace(far);
    const loom::Color4B hairBefore = texturePixel(scene->longHairTexture, inLayer.x, inLayer.y);
    down(Point(20, 20));
    move(far);
    EXPECT_EQ(shave.tool->getPosition(), scene->toolHome());
    EXPECT_EQ(scene->points->flaggedCount(), flagged);
    EXPECT_EQ(texturePixel(scene->longHairTexture, inLayer.x, inLayer.y).a, hairBefore.a) << "nothing erased";
    const std::vector<std::string> effects = audio.effects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), trimmer.file), 1) << "no loop started again";
}

// The last step's sparkle is still sounding when the scene fades out: the
// scene change stops the loops, not the sparkle.
TEST_F(TreatmentFixture, TheLastSparklePlaysOutThroughTheSceneChange) {
    ArmsScene* scene = start<ArmsScene>();
    playStep(scene);
    playStep(scene);
    game_test::AudioLog audio;
    playStep(scene);
    step(2.0f);
    ASSERT_NE(runningLayer<CharacterSelectionScene>(), nullptr);
    unsigned sparkle = 0;
    for (const loom::AudioCall& c : audio.calls) {
        if (c.op == "playEffect" && c.file == "Sounds/Sfx/Shimmer.mp3") sparkle = c.id;
        EXPECT_NE(c.op, "stopAllEffects");
        if (sparkle) {
            EXPECT_FALSE(c.op == "stopEffect" && c.id == sparkle) << "the sparkle was cut";
        }
    }
    EXPECT_NE(sparkle, 0u);
    EXPECT_TRUE(audio.stoppedOwnLoop("Sounds/Sfx/Towel_Rub.wav")) << "the spatula's loop";
}

// The client in each treatment as the player first meets her, saved under
// the build folder (treatment-shots/) to be looked at.
TEST_F(TreatmentFixture, ScreenshotsOfTheClientInEachTreatment) {
    const std::string folder = std::string(SILKORA_BINARY_DIR) + "/treatment-shots/";
    std::filesystem::create_directories(folder);
    loom::Director::sharedDirector()->setDrawingEnabled(true);
    auto shot = [&](const std::string& name) {
        step(1.0f / 60);
        EXPECT_TRUE(loom::ScreenCapture::saveFrameToPNG(folder + name + ".png")) << name;
    };
    start<ArmsScene>();
    shot("arms");
    start<BackScene>();
    shot("back");
    FaceScene* face = start<FaceScene>();
    shot("face");
    grabTool(face);
    for (int i = 0; i < 120; ++i) move(worldPosition(face->messyHair) + Point(static_cast<float>(i % 40), 0));
    shot("face-combed-half");
}
