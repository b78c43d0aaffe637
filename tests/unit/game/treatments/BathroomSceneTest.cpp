// The bath as the player meets it: what the scene builds, each of the six
// steps with the number of moves that ends it, the bottle that pours on its
// own, the rinses that wash the overlays off, the end scene it leads to,
// the back key and the hidden buttons, and screenshots of every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/AudioLog.h"
#include "TreatmentFixture.h"
#include "app/GameManager.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Image.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/EndScene.h"
#include "treatments/BathroomScene.h"

using loom::Point;
using loom::Size;
using loom::Sprite;

namespace {

using game_test::AudioLog;

// Plays the bath with simulated touches and stepped time, from the shower through towel, shampoo,
// rinse, soap and last rinse to the end scene. The fixture remembers the running scene; playUntil
// repeats finishStep, which repeats rub with the number of moves the current mode needs, so a test
// can start at the step it checks. Progress builds up on moves, but a step ends on the lift, which
// is why many tests look at the scene once with the finger down and once after it rises. An
// AudioLog must exist before the touch whose sounds it is to judge.
class BathFixture : public treatments_test::TreatmentFixture {
protected:
    BathroomScene* startBath() {
        BathroomScene* bath = start<BathroomScene>();
        scene = bath;
        return bath;
    }

    // A point of the background's space, in window points.
    Point world(const Point& inBackground) const { return scene->background->convertToWorldSpace(inBackground); }

    // The centre of a node's box, in window points.
    Point boxCentre(const loom::Node* node) const {
        // The bounding box is used instead of the position, so the result does not depend on the
        // anchor. The box is in the parent's space, so the node must have a parent: origin (100,
        // 50) and size 40 by 20 give (120, 60) there.
        const loom::Rect box = node->boundingBox();
        return node->getParent()->convertToWorldSpace(
            Point(box.origin.x + 0.5f * box.size.width, box.origin.y + 0.5f * box.size.height));
    }

    // `count` finger moves alternating between two points a little apart.
    void wiggle(const Point& from, int count, const Point& offset = Point(6, 0)) {
        // Even moves go to `from`, odd ones to `from + offset`: a count of 3 gives from, offset,
        // from. A count of zero or less makes no move.
        for (int i = 0; i < count; ++i) move(i % 2 ? from + offset : from);
    }

    // Finger moves in rows across a node's box, 30 points apart.
    int sweep(const loom::Node* node) {
        const loom::Rect box = node->boundingBox();
        int moves = 0;
        // Starts 15 points in and goes on by 30: a box 100 wide and 60 high gets x at 15, 45 and
        // 75 in two rows, 6 moves. The returned count lets the caller top up to the total a step
        // needs.
        for (float y = box.origin.y + 15; y < box.origin.y + box.size.height; y += 30) {
            for (float x = box.origin.x + 15; x < box.origin.x + box.size.width; x += 30, ++moves) {
                move(node->getParent()->convertToWorldSpace(Point(x, y)));
            }
        }
        return moves;
    }

    // Layout ratios in these tests refer to the background's size, not the window's; world() turns
    // such points into window points.
    float W() const { return scene->backgroundSize.width; }
    float H() const { return scene->backgroundSize.height; }

    // Grabs the step's tool (or the foam), makes `moves` moves, lifts.
    void rub(int moves, bool lift = true) {
        // `grab` is where the tool lies and `over` is where moves count for the mode; the touch
        // must begin on the tool for it to be held.
        Point grab, over;
        switch (scene->gameMode) {
            case MODE_SHOWER:
            case MODE_SHAMPOO_RINSE:
            case MODE_SOAP_RINSE:
                grab = boxCentre(scene->shower);
                over = world(Point(0.5f * W(), 0.5f * H()));
                break;
            case MODE_TOWEL:
                grab = boxCentre(scene->towel);
                over = boxCentre(scene->character);
                break;
            case MODE_SHAMPOO:
                // The foam has no separate tool: it is touched and rubbed in the same place.
                grab = over = boxCentre(scene->shampooFoam);
                break;
            case MODE_SOAP:
                grab = boxCentre(scene->soap);
                over = boxCentre(scene->soapLayer);
                break;
            default:
                // A mode without a case, such as MODE_DONE, returns before any touch is made.
                return;
        }
        down(grab);
        wiggle(over, moves);
        // With lift false the finger stays down and the step cannot end yet; the caller then has
        // to send the up itself.
        if (lift) up(over);
    }

    // Plays the current step to its end and waits for the next one to be
    // ready (its tool in place, or the bottle gone).
    void finishStep() {
        // Indexed by the value of GAME_MODE, so the table must follow the enum's order. The
        // numbers are the smallest that pass 99 per cent: 198 * 0.5 = 99, 545 / 550 = 99.09, and
        // 254 moves over an overlay give 253 / 255 = 99.2.
        const int moves[] = {0, 198, 545, 0, 254, 198, 254, 198};
        // Copied first, because the lift inside rub changes the scene's mode.
        const GAME_MODE mode = scene->gameMode;
        rub(moves[mode]);
        // A failed ASSERT leaves only this function, so callers have to ask HasFatalFailure
        // themselves.
        ASSERT_NE(scene->gameMode, mode) << "step " << mode << " did not end";
        // Switches on the new mode, since the wait depends on what is coming in, not on what has
        // just ended.
        switch (scene->gameMode) {
            // The bottle takes about 1 s to arrive, pours until about 4 s and has left by 4.6 s.
            case MODE_SHAMPOO: step(4.6f); break;  // the bottle pours and leaves
            case MODE_SOAP: step(1.1f); break;
            default: step(0.6f); break;
        }
    }

    void playUntil(GAME_MODE mode) {
        // MODE_DONE also stops the loop, so asking for a mode that has already gone by ends in the
        // assertion below instead of looping on.
        while (scene->gameMode != mode && scene->gameMode != MODE_DONE) {
            finishStep();
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(scene->gameMode, mode);
    }

    bool pointerAt(const loom::Node* node) const {
        const loom::Sprite* hand = scene->pointer;
        // A missing or hidden hand counts as not pointing, so a false result does not say which of
        // the two it was.
        if (!hand || !hand->isVisible()) return false;
        // The hand lies beside the node, level with it, pointing at it: from
        // the left (as drawn), the right (mirrored), below or above (turned).
        const Point nodeInBg = scene->background->convertToNodeSpace(worldPosition(node));
        // Both points must be in the background's space, where the hand lives; that is why the
        // node's position was converted first.
        const Point p = hand->getPosition();
        const float turn = hand->getRotation();
        // An unturned hand must be level with the node: left of it as drawn, right of it when
        // mirrored.
        if (std::abs(turn) < 0.01f)
            return std::abs(p.y - nodeInBg.y) < 0.01f && (hand->isFlipX() ? p.x > nodeInBg.x : p.x < nodeInBg.x);
        // At -90 degrees the hand must be straight below the node, at +90 straight above. Any
        // other angle is refused.
        if (std::abs(turn + 90) < 0.01f) return std::abs(p.x - nodeInBg.x) < 0.01f && p.y < nodeInBg.y;
        if (std::abs(turn - 90) < 0.01f) return std::abs(p.x - nodeInBg.x) < 0.01f && p.y > nodeInBg.y;
        return false;
    }

    // Looks for a particle system among the direct children, running or not. The shower, the soap
    // and the bottle carry their own emitters from the start, so the answer means something only
    // for nodes without one, such as the towel or the overlays.
    static bool hasSparkle(const loom::Node* node) {
        for (loom::Node* child : node->getChildren()) {
            if (dynamic_cast<loom::ParticleSystem*>(child)) return true;
        }
        return false;
    }

    // Sum of alpha of the render texture around a point of its own space.
    static long alphaAround(loom::RenderTexture* texture, const Point& centre, int radius) {
        loom::Image image;
        // The -1 for a failed read cannot be mistaken for an empty area, whose sum is 0.
        if (!texture->readPixels(image)) return -1;
        long sum = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = static_cast<int>(centre.x) + dx;
                // The picture's rows run from the top while the point counts from the bottom: in
                // an image 800 high, y 0 is row 799.
                const int y = image.height() - 1 - (static_cast<int>(centre.y) + dy);
                // Points beyond the border are skipped, so near an edge the sum covers fewer
                // pixels than the full square.
                if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
                // Four bytes per pixel, with alpha last. A radius of 12 covers 25 * 25 = 625
                // pixels, so the sum can reach 625 * 255 = 159375.
                sum += image.data()[(static_cast<size_t>(y) * image.width() + x) * 4 + 3];
            }
        }
        return sum;
    }

    // Set by startBath. Helpers that convert points, rub or play steps dereference it, so
    // startBath has to come first in a test.
    BathroomScene* scene = nullptr;
};

// Compares the node's own position, so the expected point must be in its parent's space. The
// tolerance absorbs rounding from moves and conversions.
void expectAt(const loom::Node* node, const Point& p, const char* what) {
    EXPECT_NEAR(node->getPositionX(), p.x, 0.01f) << what;
    EXPECT_NEAR(node->getPositionY(), p.y, 0.01f) << what;
}

// ---------------------------------------------------------------------------
// What the scene builds
// ---------------------------------------------------------------------------

TEST_F(BathFixture, BuildsTheClientToolsAndOverlaysWhereTheyBelong) {
    BathroomScene* bath = startBath();
    ASSERT_NE(bath, nullptr);
    const Size client = bath->character->getContentSize();
    // Half the client's height above the bottom edge, so the picture stands on that edge.
    const Point clientAt(0.68f * W(), 0.5f * client.height);
    // Half widths park the tools just outside: centred at minus half on the left, at the
    // background's width plus half on the right.
    const float towelHalf = 0.5f * bath->towel->getContentSize().width;
    const float soapHalf = 0.5f * bath->soap->getContentSize().width;
    const float bottleHalf = 0.5f * bath->shampooBottle->getContentSize().width;
    // The water and soap layers sit a tenth of the client's width left of the client's centre, not
    // right on it.
    const Point layerAt(clientAt.x - 0.1f * client.width, clientAt.y);

    struct Content {
        const char* name;
        const loom::Node* node;
        const char* picture;  // nullptr: not a picture
        int z;
        Point at;
        bool visible;
        // The overlays are visible but have opacity 0, so later steps bring them in through
        // opacity alone; the towel and the bottle are hidden by their visible flag.
        int opacity;
    };
    const Content contents[] = {
        {"character", bath->character, "7_BathroomScene/character.png", 3, clientAt, true, 255},
        {"water layer", bath->waterLayer, nullptr, 5, layerAt, true, 0},
        {"foam", bath->shampooFoam, "7_BathroomScene/shampoo_foam.png", 5,
         bath->headPoint + Point(-0.1f * bath->shampooFoam->getContentSize().width, 0), true, 0},
        {"shower", bath->shower, "7_BathroomScene/shower.png", 10, Point(clientAt.x, 0.785f * H()), true, 255},
        {"towel", bath->towel, "7_BathroomScene/towel.png", 7, Point(-towelHalf, 0.45f * H()), false, 255},
        {"bottle", bath->shampooBottle, "7_BathroomScene/shampoo_bottle.png", 7,
         Point(W() + bottleHalf, 0.785f * H()), false, 255},
        {"foam bubbles", bath->foamBubbles, nullptr, 0, bath->shampooFoam->getPosition(), true, 255},
        {"soap", bath->soap, "7_BathroomScene/soap_draggable.png", 7, Point(-soapHalf, 0.7f * H()), true, 255},
        {"soap layer", bath->soapLayer, "7_BathroomScene/soap_full_body.png", 5, layerAt, true, 0},
    };
    for (const Content& c : contents) {
        // Adds the row's name to failures, which would otherwise point at the same line for nine
        // nodes.
        SCOPED_TRACE(c.name);
        // Must stop the test on null, because the checks below dereference the node.
        ASSERT_NE(c.node, nullptr);
        EXPECT_EQ(c.node->getParent(), bath->background);
        EXPECT_EQ(c.node->getZOrder(), c.z);
        if (c.picture) {
            EXPECT_TRUE(shows(c.node, c.picture));
        }
        expectAt(c.node, c.at, c.name);
        EXPECT_EQ(c.node->isVisible(), c.visible);
        EXPECT_EQ(c.node->getOpacity(), c.opacity);
    }

    // The head point is the top of the client, in the background's space.
    EXPECT_NEAR(bath->headPoint.x, clientAt.x, 0.01f);
    // The client's bottom edge lies at height 0 of the background, so 0.95 of its height is the
    // same number in both spaces.
    EXPECT_NEAR(bath->headPoint.y, 0.95f * client.height, 0.01f);
    EXPECT_FLOAT_EQ(bath->shampooFoam->getScale(), 0.7f);
    EXPECT_EQ(bath->waterLayer->getContentSize().width, client.width);
    EXPECT_EQ(bath->waterLayer->getContentSize().height, client.height);

    // The water is drawn once, waiting hidden until the towel step.
    EXPECT_EQ(bath->waterTexture->getParent(), bath->waterLayer);
    // Hiding the sprite does not empty the texture: its pixels can still be read, and the next
    // check finds drops in them.
    EXPECT_FALSE(bath->waterTexture->getSprite()->isVisible());
    EXPECT_GT(alphaAround(bath->waterTexture, Point(0.5f * client.width, 0.5f * client.height), 200), 0);

    // The eraser stays outside the tree, erasing wherever it is opaque.
    EXPECT_EQ(bath->eraserMask->getParent(), nullptr);
    // With a source factor of zero and a destination factor of one minus source alpha, the mask
    // adds nothing and scales what is there: alpha 1 clears a pixel, alpha 0 leaves it as it was.
    EXPECT_EQ(bath->eraserMask->getBlendFunc().src, 0u);
    EXPECT_EQ(bath->eraserMask->getBlendFunc().dst, 0x0303u);

    struct Emitter {
        const char* name;
        const loom::ParticleSystem* emitter;
        const loom::Node* parent;
        bool grouped;
    };
    const Emitter emitters[] = {
        {"shower", bath->showerParticles, bath->shower, true},
        {"spill", bath->shampooSpill, bath->shampooBottle, true},
        {"foam bubbles", bath->foamBubbles, bath->background, false},
        {"soap bubbles", bath->soapBubbles, bath->soap, true},
    };
    for (const Emitter& e : emitters) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.emitter->getParent(), e.parent);
        EXPECT_FALSE(e.emitter->isActive());
        // The emitters that ride on a tool are grouped; the foam's bubbles, attached to the
        // background, are not.
        EXPECT_EQ(e.emitter->getPositionType() == loom::ParticleSystem::PositionType::Grouped, e.grouped);
    }
    expectAt(bath->showerParticles, bath->shower->getAnchorPointInPoints(), "shower water");
    EXPECT_EQ(bath->shampooSpill->getZOrder(), -1);
}

TEST_F(BathFixture, OpensOnTheShowerWithTheNavButtonsHidden) {
    BathroomScene* bath = startBath();
    const auto screens = host.named("GASendScreenMeasure");
    // Exactly one report: a second would mean the screen was announced twice while starting.
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].args.at(0), "Bathing Screen");

    EXPECT_EQ(bath->gameMode, MODE_SHOWER);
    EXPECT_TRUE(bath->isTouchEnabled());
    // The buttons must exist although they are hidden, since the checks below and the back key
    // test use them.
    ASSERT_NE(bath->nextButton, nullptr);
    ASSERT_NE(bath->backButton, nullptr);
    EXPECT_FALSE(bath->nextButton->isVisible());
    EXPECT_FALSE(bath->backButton->isVisible());
    ASSERT_NE(bath->menuButton, nullptr);
    EXPECT_TRUE(pointerAt(bath->shower));
    EXPECT_TRUE(bath->progressShown);
    // A centre at half its width puts the bar's left edge on 0, so it has come fully into view.
    EXPECT_NEAR(bath->progressBase->getPositionX(), 0.5f * bath->progressBase->getContentSize().width, 0.01f);
}

// ---------------------------------------------------------------------------
// Shower: half a per cent per move, held below the HUD
// ---------------------------------------------------------------------------

struct MovesCase {
    const char* name;
    int moves;
    // Expected percentage after those moves, with the finger still down.
    float progress;
    // Whether the lift then ends the step. The shower, foam and soap suites share this type.
    bool completes;
};

class ShowerMoves : public BathFixture, public ::testing::WithParamInterface<MovesCase> {};

// Half a per cent a move: 197 give 98.5 and 198 give 99. The 260 moves would come to 130, but
// counting stops at 99.
const MovesCase kShowerMoves[] = {
    {"OneShort", 197, 98.5f, false},
    {"Exactly", 198, 99.0f, true},
    {"Beyond", 260, 99.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Bath, ShowerMoves, ::testing::ValuesIn(kShowerMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ShowerMoves, ReachesNinetyNineAndEndsOnlyOnTheLift) {
    const MovesCase& c = GetParam();
    BathroomScene* bath = startBath();
    // Made after the scene has started and before the first touch, so it holds the sounds of the
    // rub and nothing from the start-up.
    AudioLog audio;
    rub(c.moves, false);
    EXPECT_TRUE(audio.played("Sounds/Sfx/Shower.wav", true));
    EXPECT_TRUE(bath->showerParticles->isActive());
    // The tag marks a held tool: 1 while the finger has it, 0 once it is let go.
    EXPECT_EQ(bath->shower->getTag(), 1);
    EXPECT_FLOAT_EQ(bath->progressPercent, c.progress);
    // The bar on screen must show the same number as the scene's own count.
    EXPECT_FLOAT_EQ(bath->progressTimer->getPercentage(), c.progress);
    EXPECT_FALSE(bath->pointer->isVisible());
    EXPECT_EQ(bath->gameMode, MODE_SHOWER) << "the finger is still down";

    up(world(Point(0.5f * W(), 0.5f * H())));
    EXPECT_EQ(bath->shower->getTag(), 0);
    EXPECT_FALSE(bath->showerParticles->isActive());
    EXPECT_TRUE(audio.stoppedOwnLoop("Sounds/Sfx/Shower.wav"));
    EXPECT_EQ(bath->gameMode, c.completes ? MODE_TOWEL : MODE_SHOWER);
    step(0.6f);
    expectAt(bath->shower, bath->showerHome, "shower home");
    if (c.completes) {
        // Progress starts again at zero for the new step, while an unfinished step keeps what it
        // has.
        EXPECT_FLOAT_EQ(bath->progressPercent, 0);
        EXPECT_TRUE(pointerAt(bath->towel));
    } else {
        EXPECT_FLOAT_EQ(bath->progressPercent, c.progress) << "progress is kept for the next try";
        EXPECT_TRUE(pointerAt(bath->shower));
    }
}

TEST_F(BathFixture, HeldShowerStaysBelowTheHud) {
    BathroomScene* bath = startBath();
    down(boxCentre(bath->shower));
    const struct {
        // A finger at 0.785 is still followed exactly, but one at 0.79 or 0.95 leaves the shower
        // at 0.78, a little below the highest point it can be led to. Sideways it follows the
        // finger freely.
        float fingerRatio, showerRatio;
    } heights[] = {{0.5f, 0.5f}, {0.785f, 0.785f}, {0.79f, 0.78f}, {0.95f, 0.78f}};
    for (const auto& h : heights) {
        move(world(Point(100, h.fingerRatio * H())));
        EXPECT_NEAR(bath->shower->getPositionY(), h.showerRatio * H(), 0.01f) << h.fingerRatio;
        EXPECT_FLOAT_EQ(bath->shower->getPositionX(), 100);
    }
}

// ---------------------------------------------------------------------------
// Touches away from the tool
// ---------------------------------------------------------------------------

struct AwayCase {
    const char* name;
    GAME_MODE mode;
};

class TouchAway : public BathFixture, public ::testing::WithParamInterface<AwayCase> {};

const AwayCase kAway[] = {{"Shower", MODE_SHOWER}, {"Towel", MODE_TOWEL}, {"Soap", MODE_SOAP}};

INSTANTIATE_TEST_SUITE_P(Bath, TouchAway, ::testing::ValuesIn(kAway),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TouchAway, MovesNothingAndItsEndSendsTheToolHome) {
    BathroomScene* bath = startBath();
    playUntil(GetParam().mode);
    ASSERT_FALSE(HasFatalFailure());
    // The shower is the fallback, so a mode added to the cases needs its tool chosen here as well.
    Sprite* tool = bath->gameMode == MODE_TOWEL ? bath->towel : bath->gameMode == MODE_SOAP ? bath->soap : bath->shower;
    // Read while the tool is at rest, because playUntil has waited for it to come in.
    const Point home = tool->getPosition();
    const Point corner = world(Point(20, 20));
    down(corner);
    // These moves belong to a touch that began in the corner, so the tool was not grabbed and
    // neither follows nor counts.
    wiggle(world(Point(40, 40)), 20);
    expectAt(tool, home, "not moved");
    EXPECT_FLOAT_EQ(bath->progressPercent, 0);

    // Drag the tool away by hand: the end of an unrelated touch still
    // sends it home and points at it.
    tool->setPosition(Point(300, 300));
    up(corner);
    step(0.6f);
    expectAt(tool, home, "home again");
    EXPECT_TRUE(pointerAt(tool));
}

// ---------------------------------------------------------------------------
// Towel: strokes counted, drops erased
// ---------------------------------------------------------------------------

TEST_F(BathFixture, TowelComesInAndEndsAfter545Strokes) {
    BathroomScene* bath = startBath();
    playUntil(MODE_TOWEL);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(bath->waterTexture->getSprite()->isVisible()) << "the client is wet now";
    EXPECT_TRUE(bath->towel->isVisible());
    expectAt(bath->towel, Point(0.27f * W(), 0.45f * H()), "towel at rest");
    EXPECT_TRUE(pointerAt(bath->towel));

    AudioLog audio;
    // One stroke short: 544 / 550 is 98.91 per cent. The 550 is what the percentage is taken of,
    // not the number of strokes needed.
    rub(544);
    EXPECT_TRUE(audio.played("Sounds/Sfx/Towel_Rub.wav", true));
    EXPECT_FLOAT_EQ(bath->towelStrokes, 544);
    EXPECT_NEAR(bath->progressPercent, 544.0f / 550 * 100, 1e-4);
    EXPECT_EQ(bath->gameMode, MODE_TOWEL);
    step(0.6f);
    expectAt(bath->towel, Point(0.27f * W(), 0.45f * H()), "towel sent home");
    EXPECT_TRUE(pointerAt(bath->towel));

    // The count goes on from where it stopped.
    rub(1, false);
    // Strokes from two separate touches add up: 544 + 1 = 545, or 99.09 per cent, which passes the
    // goal of 99.
    EXPECT_FLOAT_EQ(bath->towelStrokes, 545);
    EXPECT_GE(bath->progressPercent, 99.0f);
    // Done: the towel stops following and stops counting.
    const Point towelAt = bath->towel->getPosition();
    // The finger is still down, but past the goal a move neither drags the towel nor counts.
    move(world(Point(50, 50)));
    expectAt(bath->towel, towelAt, "towel stays");
    EXPECT_FLOAT_EQ(bath->towelStrokes, 545);

    // The lift comes far from the towel and still ends the step, since the count decides and not
    // the place.
    up(world(Point(50, 50)));
    EXPECT_EQ(bath->gameMode, MODE_SHAMPOO);
    EXPECT_TRUE(hasSparkle(bath->towel));
    step(0.6f);
    expectAt(bath->towel, Point(W() + 0.5f * bath->towel->getContentSize().width, towelAt.y), "towel gone");
    EXPECT_FALSE(bath->towel->isVisible());
}

TEST_F(BathFixture, TowelErasesTheDropsUnderTheFinger) {
    BathroomScene* bath = startBath();
    playUntil(MODE_TOWEL);
    ASSERT_FALSE(HasFatalFailure());
    // A spot on the chest that has drops (the picture's lower drop cluster).
    const Size layer = bath->waterLayer->getContentSize();
    // In the layer's own space; the same point is used for reading the texture and, converted to
    // window points, for the finger.
    const Point spot(0.6f * layer.width, 0.35f * layer.height);
    const long before = alphaAround(bath->waterTexture, spot, 12);
    // Without drops here at the start, the comparison after the stroke would prove nothing.
    ASSERT_GT(before, 0);
    // A second spot, away from the finger, serves as a control and has to keep exactly the same
    // sum.
    const long elsewhere = alphaAround(bath->waterTexture, Point(0.45f * layer.width, 0.2f * layer.height), 20);

    down(boxCentre(bath->towel));
    move(bath->waterLayer->convertToWorldSpace(spot));
    // The eraser's core is nearly opaque: one stroke leaves a faint trace.
    EXPECT_LT(alphaAround(bath->waterTexture, spot, 12), before / 10) << "the eraser covers the spot";
    EXPECT_EQ(alphaAround(bath->waterTexture, Point(0.45f * layer.width, 0.2f * layer.height), 20), elsewhere);
}

// ---------------------------------------------------------------------------
// Shampoo: the bottle pours by itself, rubbing fills the foam
// ---------------------------------------------------------------------------

TEST_F(BathFixture, BottlePoursByItselfAndLeaves) {
    BathroomScene* bath = startBath();
    playUntil(MODE_TOWEL);
    ASSERT_FALSE(HasFatalFailure());
    // Has to be alive before the rub: stoppedOwnLoop takes the id from the start of the loop and
    // then looks for a stop with that id.
    AudioLog audio;
    rub(545);
    ASSERT_EQ(bath->gameMode, MODE_SHAMPOO);
    EXPECT_TRUE(audio.stoppedOwnLoop("Sounds/Sfx/Towel_Rub.wav"));
    Sprite* bottle = bath->shampooBottle;
    EXPECT_TRUE(bottle->isVisible());

    step(1.0f);
    // To the right of the client's centre by 0.8 of the bottle's width, at the height of the
    // shower's home.
    const Point pouring(bath->character->getPositionX() + 0.8f * bottle->getContentSize().width, bath->showerHome.y);
    expectAt(bottle, pouring, "pouring");
    EXPECT_TRUE(bath->shampooSpill->isActive());
    // The hand points at her hair, where the foam goes: on her head, below
    // the top of her bun.
    EXPECT_TRUE(pointerAt(bath->hairMark));
    const Point hair = bath->character->convertToNodeSpace(worldPosition(bath->hairMark));
    const loom::Size client = bath->character->getContentSize();
    EXPECT_NEAR(hair.x, 0.5f * client.width, 0.01f);
    EXPECT_GT(hair.y, 0.75f * client.height);
    EXPECT_LT(hair.y, 0.9f * client.height);

    // Now 3.9 s after the lift and still pouring; at 4.1 s it has stopped, so pouring lasts about
    // 3 s from the bottle's arrival.
    step(2.9f);
    expectAt(bottle, pouring, "still pouring");
    EXPECT_TRUE(bath->shampooSpill->isActive());
    step(0.2f);
    EXPECT_FALSE(bath->shampooSpill->isActive());
    step(0.5f);
    // The bottle ends a full width past the edge, not half a width like the towel.
    expectAt(bottle, Point(W() + bottle->getContentSize().width, bath->showerHome.y), "gone");
    EXPECT_TRUE(pointerAt(bath->hairMark));
    EXPECT_TRUE(bath->progressShown);
    EXPECT_TRUE(bath->isTouchEnabled());
}

class FoamMoves : public BathFixture, public ::testing::WithParamInterface<MovesCase> {};

// The percentage is one move behind the opacity: after 253 moves the opacity is 253 but progress
// is 252 / 255 = 98.8. Move 254 brings 253 / 255 = 99.2 and reaches the goal, so further moves
// change nothing.
const MovesCase kOverlayMoves[] = {
    {"OneShort", 253, 252.0f / 255 * 100, false},
    {"Exactly", 254, 253.0f / 255 * 100, true},
    {"Beyond", 300, 253.0f / 255 * 100, true},
};

INSTANTIATE_TEST_SUITE_P(Bath, FoamMoves, ::testing::ValuesIn(kOverlayMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(FoamMoves, FoamGrowsWithEveryMoveOverTheHead) {
    const MovesCase& c = GetParam();
    BathroomScene* bath = startBath();
    playUntil(MODE_SHAMPOO);
    ASSERT_FALSE(HasFatalFailure());
    AudioLog audio;
    rub(c.moves, false);
    EXPECT_TRUE(audio.played("Sounds/Sfx/Soap_Rubbing.wav", true));
    EXPECT_TRUE(bath->foamBubbles->isActive());
    EXPECT_NEAR(bath->progressPercent, c.progress, 1e-4);
    // Opacity equals the number of moves up to 254, where it stops even after 300.
    EXPECT_EQ(bath->shampooFoam->getOpacity(), c.completes ? 254 : c.moves);

    up(boxCentre(bath->shampooFoam));
    EXPECT_FALSE(bath->foamBubbles->isActive());
    EXPECT_TRUE(audio.stoppedOwnLoop("Sounds/Sfx/Soap_Rubbing.wav"));
    if (c.completes) {
        EXPECT_EQ(bath->gameMode, MODE_SHAMPOO_RINSE);
        // The lift that completes the step fills in the last unit, from 254 to 255, so the rinse
        // starts from full opacity.
        EXPECT_EQ(bath->shampooFoam->getOpacity(), 255);
        EXPECT_TRUE(hasSparkle(bath->shampooFoam));
        EXPECT_TRUE(pointerAt(bath->shower));
    } else {
        EXPECT_EQ(bath->gameMode, MODE_SHAMPOO);
        EXPECT_TRUE(pointerAt(bath->hairMark));
    }
}

TEST_F(BathFixture, FoamStaysHeldSoALaterTouchCountsOnceOverTheHead) {
    BathroomScene* bath = startBath();
    playUntil(MODE_SHAMPOO);
    ASSERT_FALSE(HasFatalFailure());
    rub(10);
    // Unlike the shower and the soap, whose tag goes back to 0 on the lift, the foam stays marked
    // as held.
    EXPECT_EQ(bath->shampooFoam->getTag(), 1) << "the lift does not free the foam";
    const int opacity = bath->shampooFoam->getOpacity();

    down(world(Point(20, 20)));
    move(world(Point(30, 30)));
    EXPECT_EQ(bath->shampooFoam->getOpacity(), opacity) << "outside the head nothing counts";
    // This touch began away from the foam, yet a move over the head counts because the tag is
    // still 1.
    move(boxCentre(bath->shampooFoam));
    EXPECT_EQ(bath->shampooFoam->getOpacity(), opacity + 1);
}

// ---------------------------------------------------------------------------
// Rinses: the shower washes an overlay off, down to a trace
// ---------------------------------------------------------------------------

struct RinseCase {
    const char* name;
    GAME_MODE mode;
    // Chooses which of the two overlays the rinse works on; the cases differ only in this and in
    // the modes around it.
    bool foam;  // else the soap layer
    GAME_MODE next;
};

class Rinse : public BathFixture, public ::testing::WithParamInterface<RinseCase> {
protected:
    // Reads both the test's parameter and the running scene, so it is valid only inside a TEST_P
    // after startBath.
    Sprite* overlay() const { return GetParam().foam ? scene->shampooFoam : scene->soapLayer; }
};

const RinseCase kRinses[] = {
    {"Shampoo", MODE_SHAMPOO_RINSE, true, MODE_SOAP},
    {"Soap", MODE_SOAP_RINSE, false, MODE_DONE},
};

INSTANTIATE_TEST_SUITE_P(Bath, Rinse, ::testing::ValuesIn(kRinses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Rinse, EachMoveWashesAndTheLiftFadesTheRest) {
    const RinseCase& c = GetParam();
    BathroomScene* bath = startBath();
    playUntil(c.mode);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(overlay()->getOpacity(), 255);
    EXPECT_TRUE(pointerAt(bath->shower));

    down(boxCentre(bath->shower));
    // The shower follows the finger anywhere here, even under the HUD.
    move(world(Point(200, 0.95f * H())));
    // The same height of 0.95 that the first shower step holds down to 0.78.
    expectAt(bath->shower, Point(200, 0.95f * H()), "no clamp");
    EXPECT_EQ(overlay()->getOpacity(), 254);
    // With the move before it this makes 197 moves: 197 * 0.5 = 98.5 per cent, and opacity 255 -
    // 197 = 58.
    wiggle(world(Point(0.5f * W(), 0.5f * H())), 196);
    EXPECT_FLOAT_EQ(bath->progressPercent, 98.5f);
    EXPECT_EQ(overlay()->getOpacity(), 255 - 197);
    move(world(Point(0.5f * W(), 0.5f * H())));
    EXPECT_FLOAT_EQ(bath->progressPercent, 99.0f);
    // An extra move after the 198th must change neither the percentage nor the opacity, which
    // stays at 57.
    move(world(Point(0.5f * W(), 0.5f * H())));
    EXPECT_FLOAT_EQ(bath->progressPercent, 99.0f);
    EXPECT_EQ(overlay()->getOpacity(), 255 - 198) << "no washing past the goal";
    EXPECT_EQ(bath->gameMode, c.mode);

    up(world(Point(0.5f * W(), 0.5f * H())));
    EXPECT_EQ(bath->gameMode, c.next);
    Sprite* washed = overlay();
    EXPECT_TRUE(hasSparkle(washed));
    // The last rinse leaves the scene while the fade runs: keep the overlay.
    washed->retain();
    step(0.45f);
    EXPECT_LT(washed->getOpacity(), 10);
    // In the last rinse the scene is leaving, so the fade is followed to zero only for the
    // shampoo.
    if (c.next != MODE_DONE) {
        step(0.15f);
        EXPECT_EQ(washed->getOpacity(), 0);
    }
    // Gives back the reference taken before the time steps; the overlay must not be used after
    // this.
    washed->release();
}

TEST_P(Rinse, NeverWashesBelowATrace) {
    BathroomScene* bath = startBath();
    playUntil(GetParam().mode);
    ASSERT_FALSE(HasFatalFailure());
    // Set by hand close to the floor, which 198 moves from 255 would not reach: they stop at 57.
    overlay()->setOpacity(11);
    down(boxCentre(bath->shower));
    // The first two moves take one each, 11 to 10 to 9; from 9 on a move washes off nothing more.
    const int expected[] = {10, 9, 9, 9};
    for (int opacity : expected) {
        move(world(Point(0.5f * W(), 0.5f * H())));
        EXPECT_EQ(overlay()->getOpacity(), opacity);
    }
}

// ---------------------------------------------------------------------------
// Soap: rubbing over the body reveals the lather
// ---------------------------------------------------------------------------

class SoapMoves : public BathFixture, public ::testing::WithParamInterface<MovesCase> {};

// Uses the foam's cases again, because the lather counts in the same way: one unit of opacity a
// move, with progress one behind.
INSTANTIATE_TEST_SUITE_P(Bath, SoapMoves, ::testing::ValuesIn(kOverlayMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SoapMoves, LatherGrowsWhileTheSoapIsOverTheBody) {
    const MovesCase& c = GetParam();
    BathroomScene* bath = startBath();
    playUntil(MODE_SOAP);
    ASSERT_FALSE(HasFatalFailure());
    expectAt(bath->soap, Point(0.23f * W(), 0.7f * H()), "soap at rest");
    EXPECT_TRUE(pointerAt(bath->soap));

    AudioLog audio;
    down(boxCentre(bath->soap));
    EXPECT_TRUE(audio.played("Sounds/Sfx/Soap_Rubbing.wav", true));
    EXPECT_TRUE(bath->soapBubbles->isActive());
    // Only the soap's bottom-left corner over the body counts.
    const loom::Rect body = bath->soapLayer->boundingBox();
    const Size bar = bath->soap->getContentSize();
    // The soap follows the finger by its centre, so adding half its size puts its bottom-left
    // corner 2 points inside the body's box, and the move counts.
    move(world(Point(body.origin.x + 0.5f * bar.width + 2, body.origin.y + 0.5f * bar.height + 2)));
    EXPECT_EQ(bath->soapLayer->getOpacity(), 1);
    // Now the corner lies 4 points left of the box. Most of the soap is still over the body, but
    // the move does not count.
    move(world(Point(body.origin.x + 0.5f * bar.width - 4, body.origin.y + 0.5f * bar.height + 2)));
    EXPECT_EQ(bath->soapLayer->getOpacity(), 1) << "the corner is left of the body";
    // One move has already counted above, so one fewer is made here: 1 + 252 = 253 in the short
    // case.
    wiggle(boxCentre(bath->soapLayer), c.moves - 1);
    EXPECT_NEAR(bath->progressPercent, c.progress, 1e-4);
    EXPECT_EQ(bath->soapLayer->getOpacity(), c.completes ? 254 : c.moves);

    up(boxCentre(bath->soapLayer));
    EXPECT_FALSE(bath->soapBubbles->isActive());
    EXPECT_EQ(bath->soap->getTag(), 0);
    step(0.6f);
    if (c.completes) {
        EXPECT_EQ(bath->gameMode, MODE_SOAP_RINSE);
        // As with the foam, the finishing lift raises 254 to 255.
        EXPECT_EQ(bath->soapLayer->getOpacity(), 255);
        EXPECT_FALSE(bath->soap->isVisible());
        EXPECT_NEAR(bath->soap->getPositionX(), W() + 0.5f * bar.width, 0.01f);
        EXPECT_TRUE(pointerAt(bath->shower));
    } else {
        EXPECT_EQ(bath->gameMode, MODE_SOAP);
        expectAt(bath->soap, Point(0.23f * W(), 0.7f * H()), "soap home");
        EXPECT_TRUE(pointerAt(bath->soap));
    }
}

// ---------------------------------------------------------------------------
// The end, and leaving
// ---------------------------------------------------------------------------

TEST_F(BathFixture, LastRinseLeadsToTheEndSceneWithoutReportingACompletion) {
    BathroomScene* bath = startBath();
    // Compared at the end: the bath leaves this count unchanged, while the back treatment adds one
    // when it leaves.
    const int completed = GameManager::sharedGameManager()->completedScenes;
    playUntil(MODE_SOAP_RINSE);
    ASSERT_FALSE(HasFatalFailure());
    rub(198);
    EXPECT_EQ(bath->gameMode, MODE_DONE);
    EXPECT_FALSE(bath->pointer->isVisible());

    // Touches now change nothing.
    down(boxCentre(bath->shower));
    move(world(Point(100, 100)));
    up(world(Point(100, 100)));
    EXPECT_EQ(bath->gameMode, MODE_DONE);
    // After the last step a touch on the shower no longer grabs it, so its tag stays 0.
    EXPECT_EQ(bath->shower->getTag(), 0);
    EXPECT_FLOAT_EQ(bath->progressPercent, 0);

    // The wait covers the change of scene that the last lift started.
    step(0.7f);
    EXPECT_NE(runningLayer<EndScene>(), nullptr);
    EXPECT_EQ(GameManager::sharedGameManager()->completedScenes, completed);
}

struct LeaveCase {
    const char* name;
    bool backKey;  // else the HUD's replay button
    bool toCharacterSelection;  // else a new bath
};

class Leaving : public BathFixture, public ::testing::WithParamInterface<LeaveCase> {};

const LeaveCase kLeaving[] = {
    {"BackKey", true, true},
    {"Replay", false, false},
};

INSTANTIATE_TEST_SUITE_P(Bath, Leaving, ::testing::ValuesIn(kLeaving),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Leaving, FadesToItsScene) {
    BathroomScene* bath = startBath();
    ASSERT_FALSE(bath->backButton->isVisible()) << "the back key works although the button is hidden";
    if (GetParam().backKey) {
        keyBack();
    } else {
        // Calls the button's callback directly, so this case does not depend on the HUD being
        // open.
        bath->replayButtonCallback(bath->replayButton);
    }
    step(0.7f);
    if (GetParam().toCharacterSelection) {
        EXPECT_NE(runningLayer<CharacterSelectionScene>(), nullptr);
    } else {
        BathroomScene* fresh = runningLayer<BathroomScene>();
        ASSERT_NE(fresh, nullptr);
        // A replay builds a new scene object instead of resetting the old one, and it starts again
        // at the shower.
        EXPECT_NE(fresh, bath);
        EXPECT_EQ(fresh->gameMode, MODE_SHOWER);
    }
}

TEST_F(BathFixture, HiddenNavButtonsDoNotReact) {
    BathroomScene* bath = startBath();
    for (loom::MenuItemImage* button : {bath->nextButton, bath->backButton}) {
        tap(worldPosition(button));
        // Waits as long as a change of scene takes, so a reaction to the tap would have replaced
        // the running layer by now.
        step(0.7f);
        EXPECT_EQ(runningLayer<BathroomScene>(), bath);
    }
}

// ---------------------------------------------------------------------------
// Screenshots of every step (written to the build folder to look at)
// ---------------------------------------------------------------------------

TEST_F(BathFixture, ScreenshotsOfEachStep) {
    const std::string folder = std::string(SILKORA_BINARY_DIR) + "/bath-shots/";
    std::filesystem::create_directories(folder);
    // Frames have to be drawn for a screenshot to have anything to save.
    loom::Director::sharedDirector()->setDrawingEnabled(true);
    BathroomScene* bath = startBath();
    auto shot = [&](const std::string& name) {
        // One frame is stepped before the capture, so the picture shows the state after the latest
        // touches.
        step(1.0f / 60);
        EXPECT_TRUE(loom::ScreenCapture::saveFrameToPNG(folder + name + ".png")) << name;
    };

    shot("1-shower-start");
    rub(120, false);
    shot("1-shower-held");
    up(world(Point(0.5f * W(), 0.5f * H())));
    // The 120 moves before gave 60 per cent, which an unfinished lift keeps; 78 of these 100 are
    // enough to reach 99.
    rub(100);
    step(0.6f);
    shot("2-towel-start");
    down(boxCentre(bath->towel));
    // The rows across the client let the picture show erased drops over the whole box, not just in
    // one spot.
    const int swept = sweep(bath->character);
    shot("2-towel-swept");
    // Tops the strokes up to 545 in total. If the sweep had already made more, the count would be
    // negative and no move would follow.
    wiggle(boxCentre(bath->character), 545 - swept);
    up(boxCentre(bath->character));
    // Two seconds after the lift the bottle has arrived and is in the middle of its pour; 2.6 s
    // more see it gone.
    step(2.0f);
    shot("3-shampoo-pouring");
    step(2.6f);
    rub(150, false);
    shot("3-shampoo-rubbing");
    // Carries on the same touch: 150 + 110 = 260 moves, more than the 254 needed.
    wiggle(boxCentre(bath->shampooFoam), 110);
    up(boxCentre(bath->shampooFoam));
    step(0.6f);
    // 100 moves are 50 per cent of the rinse; the 100 after the picture bring it past the 198
    // needed.
    rub(100, false);
    shot("4-rinse-half");
    wiggle(world(Point(0.5f * W(), 0.5f * H())), 100);
    up(world(Point(0.5f * W(), 0.5f * H())));
    step(1.1f);
    shot("5-soap-start");
    rub(150, false);
    shot("5-soap-rubbing");
    wiggle(boxCentre(bath->soapLayer), 110);
    up(boxCentre(bath->soapLayer));
    step(0.6f);
    rub(100, false);
    shot("6-soap-rinse-half");
    wiggle(world(Point(0.5f * W(), 0.5f * H())), 100);
    up(world(Point(0.5f * W(), 0.5f * H())));
    EXPECT_EQ(bath->gameMode, MODE_DONE);
    // A short step on purpose, to catch the picture while the scene is still changing.
    step(0.25f);
    shot("7-leaving");
}

}  // namespace

// ---------------------------------------------------------------------------
// Lost fingers, sounds that finish, a dry client
// ---------------------------------------------------------------------------

namespace {

// Alpha summed over the whole water texture.
long waterLeft(BathroomScene* bath) {
    loom::Image image;
    // A failed read gives -1, which no sum of alpha values can equal.
    if (!bath->waterTexture->readPixels(image)) return -1;
    long sum = 0;
    // Alpha is the fourth byte of a pixel, so the walk starts at byte 3 and goes on by 4.
    for (size_t i = 3; i < image.dataLength(); i += 4) sum += image.data()[i];
    return sum;
}

}  // namespace

TEST_F(BathFixture, ACancelledTouchLetsGoOfTheTowelAndStopsItsLoop) {
    BathroomScene* bath = startBath();
    playUntil(MODE_TOWEL);
    ASSERT_FALSE(HasFatalFailure());
    AudioLog audio;
    // The finger must stay down, because a cancel only has something to let go of while the towel
    // is held.
    rub(40, false);
    ASSERT_EQ(bath->towel->getTag(), 1);
    loom::GLView::sharedOpenGLView()->cancelAllTouches();
    EXPECT_EQ(bath->towel->getTag(), 0);
    EXPECT_TRUE(audio.stoppedOwnLoop("Sounds/Sfx/Towel_Rub.wav"));
    // The loop is stopped by its own id; stopping every effect would also cut sounds that should
    // play out.
    EXPECT_FALSE(audio.stoppedAll());
    step(0.6f);
    expectAt(bath->towel, Point(0.27f * W(), 0.45f * H()), "towel sent home");

    const long water = waterLeft(bath);
    down(world(Point(20, 20)));
    // The new touch began in the corner, so passing over the client must not wipe: strokes stay at
    // 40 and the water's sum is unchanged.
    wiggle(boxCentre(bath->character), 20);
    EXPECT_FLOAT_EQ(bath->towelStrokes, 40);
    EXPECT_EQ(waterLeft(bath), water) << "nothing erased";
    expectAt(bath->towel, Point(0.27f * W(), 0.45f * H()), "towel stays");
}

// Every step's sparkle plays out: entering the next step and lifting the
// finger stop the tools' loops by their ids, never every effect.
TEST_F(BathFixture, EverySparklePlaysOut) {
    startBath();
    // Created before the first rub, so the start of each tool's loop is on record before its stop
    // is looked for.
    AudioLog audio;
    playUntil(MODE_SOAP_RINSE);
    ASSERT_FALSE(HasFatalFailure());
    rub(198);
    // The scene change begins with the lift itself, without any time being stepped.
    ASSERT_NE(runningLayer<BathroomScene>(), scene) << "left for the end scene";

    // `sparkles` gathers ids as they start; `loops` holds only those started and not stopped yet.
    // The calls are read in the order they were made, so a stop finds its start already listed.
    std::vector<unsigned> sparkles, loops;
    for (const loom::AudioCall& c : audio.calls) {
        EXPECT_NE(c.op, "stopAllEffects");
        if (c.op == "playEffect" && c.file == "Sounds/Sfx/Shimmer.mp3") sparkles.push_back(c.id);
        if (c.op == "playEffect" && c.loop) loops.push_back(c.id);
        if (c.op == "stopEffect") {
            // A stop that carries a sparkle's id would mean the sound was cut before its end.
            EXPECT_EQ(std::count(sparkles.begin(), sparkles.end(), c.id), 0) << "a sparkle was cut";
            loops.erase(std::remove(loops.begin(), loops.end(), c.id), loops.end());
        }
    }
    // Six steps but five sparkles: the shower step ends without one.
    EXPECT_EQ(sparkles.size(), 5u) << "towel, shampoo, its rinse, soap, its rinse";
    EXPECT_TRUE(loops.empty()) << loops.size() << " loops left playing";
}

// The towel's count ends the step wherever the towel went; what it missed
// dries off in half a second.
TEST_F(BathFixture, TheDropsTheTowelMissedDryOff) {
    BathroomScene* bath = startBath();
    playUntil(MODE_TOWEL);
    ASSERT_FALSE(HasFatalFailure());
    rub(545);  // all in one spot
    ASSERT_EQ(bath->gameMode, MODE_SHAMPOO);
    const long missed = waterLeft(bath);
    // Makes sure there is something left to dry, or the zero at the end would prove nothing.
    EXPECT_GT(missed, 0) << "drops stay where the towel did not pass";
    loom::Sprite* drops = bath->waterTexture->getSprite();
    // Half way through the half second the drops must be partly faded, neither untouched nor gone
    // at once.
    step(0.25f);
    EXPECT_GT(drops->getOpacity(), 0);
    EXPECT_LT(drops->getOpacity(), 255);
    step(0.3f);
    // At 0.55 s the texture itself has been emptied as well, not merely its sprite hidden.
    EXPECT_EQ(waterLeft(bath), 0);
    EXPECT_FALSE(drops->isVisible());
}
