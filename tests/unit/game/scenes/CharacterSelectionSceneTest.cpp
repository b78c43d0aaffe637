// The character selection: locks, ticks and the pulse from the progress,
// the buttons' places, and what a press does.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>

#include "ScreenFixture.h"
#include "app/GameManager.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/services/AssetPacks.h"
#include "scenes/CharacterSelectionScene.h"
#include "treatments/ArmsScene.h"
#include "treatments/LegsScene.h"

using namespace loom;
using screens_test::ScreenFixture;

namespace {

// What badgeOf can report. None also comes back for an unknown picture, but then a failure has
// been recorded.
enum class Badge { None, Lock, Tick };

// What one button must look like. The same index picks the entry in the status array, the button's
// tag and the clean picture.
struct PartState {
    Badge badge;
    bool enabled;
    bool pulsing;
};

// Progress lives in the shared GameManager, not in the scene. Tests that need a certain progress
// therefore write it before they create the scene, and TearDown puts it back so that nothing leaks
// into the next test.
class CharacterSelectionSceneTest : public ScreenFixture {
protected:
    void TearDown() override {
        setProgress({0, 1, 1, 1});
        GameManager::sharedGameManager()->bathDone = false;
        ScreenFixture::TearDown();
    }

    // In each entry 0 means open and 1 means locked: {0, 0, 1, 1} opens the first two parts and
    // keeps the last two shut.
    static void setProgress(std::array<int, 4> status) {
        for (int i = 0; i < 4; ++i) GameManager::sharedGameManager()->sceneStatus[i] = status[i];
    }

    // The cast is unchecked, so whatever carries the tag in partsMenu has to be a MenuItem. A
    // missing tag gives null, which the caller must test.
    static MenuItem* part(CharacterSelectionScene* s, int tag) {
        return static_cast<MenuItem*>(s->partsMenu->getChildByTag(tag));
    }

    static Badge badgeOf(MenuItem* button) {
        Node* badge = button->getChildByTag(CharacterSelectionScene::kBadgeTag);
        if (!badge) return Badge::None;
        if (shows(badge, "2_CharacterSelection/lock.png")) return Badge::Lock;
        if (shows(badge, "2_CharacterSelection/tick.png")) return Badge::Tick;
        // ADD_FAILURE doesn't stop the test, so a value still has to be returned.
        ADD_FAILURE() << "a badge with another picture";
        return Badge::None;
    }
};

// The open part that isn't finished yet: no badge, and the only state that has running actions.
constexpr PartState kPulse{Badge::None, true, true};
constexpr PartState kLocked{Badge::Lock, false, false};
constexpr PartState kDone{Badge::Tick, true, false};

}  // namespace

TEST_F(CharacterSelectionSceneTest, ProgressShowsAsLocksTicksAndOnePulse) {
    struct Case {
        std::array<int, 4> status;
        bool bathDone;
        std::array<PartState, 4> parts;
        int stars;
    };
    // A part counts as finished once the next one is open. With {0, 0, 1, 1} part 0 gets the tick,
    // part 1 pulses and parts 2 and 3 are locked. The last part has no follower, so bathDone
    // decides: the final two rows have the same status and differ only there.
    const Case cases[] = {
        {{0, 1, 1, 1}, false, {kPulse, kLocked, kLocked, kLocked}, 0},
        {{0, 0, 1, 1}, false, {kDone, kPulse, kLocked, kLocked}, 1},
        {{0, 0, 0, 1}, false, {kDone, kDone, kPulse, kLocked}, 2},
        {{0, 0, 0, 0}, false, {kDone, kDone, kDone, kPulse}, 3},
        {{0, 0, 0, 0}, true, {kDone, kDone, kDone, kDone}, 4},  // the bath finishes the face
    };
    const char* const clean[] = {"2_CharacterSelection/arms_done.png", "2_CharacterSelection/legs_done.png",
                                 "2_CharacterSelection/back_done.png", "2_CharacterSelection/face_done.png"};
    for (const Case& c : cases) {
        setProgress(c.status);
        GameManager::sharedGameManager()->bathDone = c.bathDone;
        CharacterSelectionScene* s = CharacterSelectionScene::create();
        run(BaseScene::sceneWithLayer(s));
        // Half a second is 30 frames: enough for the pulse to have left scale 1, yet too short for
        // two or more stars to have all reached full size.
        step(0.5f);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("progress " + std::to_string(c.status[1]) + std::to_string(c.status[2]) +
                         std::to_string(c.status[3]) + ", part " + std::to_string(i));
            MenuItem* button = part(s, i);
            // Leaves the test on null, because badgeOf and the checks below dereference the
            // button.
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(badgeOf(button), c.parts[i].badge);
            EXPECT_EQ(button->isEnabled(), c.parts[i].enabled);
            // Any running action counts as pulsing, so a ticked or locked button must have none at
            // all.
            EXPECT_EQ(button->numberOfRunningActions() > 0, c.parts[i].pulsing);
            if (c.parts[i].badge == Badge::Tick) {
                EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
                EXPECT_TRUE(shows(button, clean[i])) << "a finished part shows its clean picture";
            }
            if (c.parts[i].badge == Badge::Lock) {
                EXPECT_FLOAT_EQ(button->getScale(), 1.2f);
            }
            if (c.parts[i].pulsing) {
                // A range, since the exact scale depends on where in the pulse this frame falls.
                EXPECT_GT(button->getScale(), 1.0f);
                EXPECT_LE(button->getScale(), 1.25f);
            }
        }
        // The stars of the finished parts pop in one after the other.
        auto stars = [s](float atLeast) {
            // Counts star children of at least the given scale: 0 takes in every star that exists,
            // 1 only the fully grown ones.
            int n = 0;
            for (Node* child : s->background->getChildren())
                if (child->getTag() == CharacterSelectionScene::kStarTag && child->getScale() >= atLeast) ++n;
            return n;
        };
        EXPECT_EQ(stars(0.0f), c.stars);
        // With no star the check would compare 0 < 0 and fail, and a single star has no other to
        // wait for.
        if (c.stars > 1) {
            EXPECT_LT(stars(1.0f), c.stars) << "not all at once";
        }
        step(2.0f);
        // Slightly below 1, to allow for rounding at the end of the scaling.
        EXPECT_EQ(stars(0.999f), c.stars);
        // TearDown resets the director only after the whole test, so each row has to clear its own
        // scene before the next one runs.
        Director::sharedDirector()->reset();
    }
}

TEST_F(CharacterSelectionSceneTest, PartsSitAtTheirPlacesInTagOrder) {
    CharacterSelectionScene* s = CharacterSelectionScene::create();
    run(BaseScene::sceneWithLayer(s));
    struct Case {
        const char* picture;
        Point at;
    };
    const Case cases[] = {
        {"2_CharacterSelection/arms.png", Point(0.25f * kFrameWidth, 0.6f * kFrameHeight)},
        {"2_CharacterSelection/legs.png", Point(0.75f * kFrameWidth, 0.7f * kFrameHeight)},
        {"2_CharacterSelection/back.png", Point(0.25f * kFrameWidth, 0.2f * kFrameHeight)},
        {"2_CharacterSelection/face.png", Point(0.75f * kFrameWidth, 0.3f * kFrameHeight)},
    };
    // Fatal, because the loop indexes the children directly.
    ASSERT_EQ(s->partsMenu->getChildrenCount(), 4u);
    EXPECT_EQ(s->partsMenu->getZOrder(), CharacterSelectionScene::kPartsMenuZ);
    for (int i = 0; i < 4; ++i) {
        Node* button = s->partsMenu->getChildren()[i];
        EXPECT_EQ(button->getTag(), i);
        EXPECT_TRUE(shows(button, cases[i].picture)) << cases[i].picture;
        EXPECT_EQ(button->getPosition(), cases[i].at) << cases[i].picture;
    }
}

TEST_F(CharacterSelectionSceneTest, LockedPartDoesNotReact) {
    CharacterSelectionScene* s = CharacterSelectionScene::create();
    run(BaseScene::sceneWithLayer(s));
    // The place of part 1, at (576, 716.8) on this frame. The test sets no progress itself and
    // counts on {0, 1, 1, 1}, which TearDown restores, to keep that part locked.
    tap(Point(0.75f * kFrameWidth, 0.7f * kFrameHeight));
    // Longer than the 0.7 s that the opening tests wait, so a scene change would show by now.
    step(1.0f);
    EXPECT_EQ(runningLayer<CharacterSelectionScene>(), s);
}

TEST_F(CharacterSelectionSceneTest, OpenPartsOpenTheirTreatments) {
    struct Case {
        std::array<int, 4> status;
        Point tapAt;
        // A plain function pointer is enough, as the lambdas capture nothing. Each row names its
        // expected layer type in the cast.
        bool (*opened)(Node*);
    };
    const Case cases[] = {
        {{0, 1, 1, 1}, Point(0.25f * kFrameWidth, 0.6f * kFrameHeight),
         [](Node* scene) { return dynamic_cast<ArmsScene*>(scene) != nullptr; }},
        {{0, 0, 1, 1}, Point(0.75f * kFrameWidth, 0.7f * kFrameHeight),
         [](Node* scene) { return dynamic_cast<LegsScene*>(scene) != nullptr; }},
        // A finished part opens again.
        {{0, 0, 1, 1}, Point(0.25f * kFrameWidth, 0.6f * kFrameHeight),
         [](Node* scene) { return dynamic_cast<ArmsScene*>(scene) != nullptr; }},
    };
    for (const Case& c : cases) {
        setProgress(c.status);
        run(CharacterSelectionScene::scene());
        tap(c.tapAt);
        step(0.7f);
        // The treatment layer is the scene's first child. An empty scene gives null and fails the
        // check instead of indexing an empty list.
        Node* layer = runningScene()->getChildrenCount() ? runningScene()->getChildren()[0] : nullptr;
        EXPECT_TRUE(layer && c.opened(layer)) << "tap at " << c.tapAt.x << ", " << c.tapAt.y;
        Director::sharedDirector()->reset();
    }
}

namespace {

// Asset packs that have not arrived until the test lets them in.
class LaterPacks : public AssetPacks::Source {
public:
    // The set is borrowed and must outlive this source.
    explicit LaterPacks(std::set<std::string>* in) : in_(in) {}
    // Looks in the set on each call, so a folder the test inserts later counts as arrived from
    // then on.
    bool arrived(const std::string& folder) override { return in_->count(folder) > 0; }
    // Nothing to start here: the test decides when a folder arrives and reads the awaited one from
    // AssetPacks.
    void waitFor(const std::string&, bool) override {}

private:
    std::set<std::string>* in_;
};

}  // namespace

TEST_F(CharacterSelectionSceneTest, APartWhoseAssetsAreStillComingOpensWhenTheyArrive) {
    struct Case {
        std::array<int, 4> status;
        Point tapAt;
        const char* folder;
        bool (*opened)(Node*);
    };
    const Case cases[] = {
        {{0, 1, 1, 1}, Point(0.25f * kFrameWidth, 0.6f * kFrameHeight), "3_ArmsScene",
         [](Node* scene) { return dynamic_cast<ArmsScene*>(scene) != nullptr; }},
        {{0, 0, 1, 1}, Point(0.75f * kFrameWidth, 0.7f * kFrameHeight), "4_LegsScene",
         [](Node* scene) { return dynamic_cast<LegsScene*>(scene) != nullptr; }},
    };
    std::set<std::string> in;
    AssetPacks& packs = AssetPacks::shared();
    for (const Case& c : cases) {
        in.clear();
        packs.setSource(std::make_unique<LaterPacks>(&in));
        setProgress(c.status);
        CharacterSelectionScene* s = CharacterSelectionScene::create();
        run(BaseScene::sceneWithLayer(s));
        tap(c.tapAt);
        step(0.7f);
        // The folder is still absent, so this update must leave the selection in place and the
        // request pending. Only the update after the insert may open the treatment.
        packs.update();
        EXPECT_EQ(runningLayer<CharacterSelectionScene>(), s) << c.folder;
        EXPECT_EQ(packs.waitingFor(), c.folder);
        in.insert(c.folder);
        packs.update();
        step(0.7f);
        Node* layer = runningScene()->getChildrenCount() ? runningScene()->getChildren()[0] : nullptr;
        EXPECT_TRUE(layer && c.opened(layer)) << c.folder;
        // The shared AssetPacks outlives this test, so the source must go before the local set it
        // points to. The loop uses only non-fatal checks, so a failed one can't skip this line.
        packs.setSource(nullptr);
        Director::sharedDirector()->reset();
    }
}
