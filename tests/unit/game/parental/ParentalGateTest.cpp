// The parental gate: its question from the random source, the keypad's
// input rules, the verdict and what the owner hears, and how it comes and
// goes on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "../scenes/ScreenFixture.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Clock.h"
#include "engine/services/SettingsStore.h"
#include "parental/VorloParentalGateX.h"

using namespace loom;
using screens_test::ScreenFixture;

namespace {

// The gate's owner: records what it was told, in order.
class GateOwner : public Node {
public:
    // Follows the engine's create() pattern: the new node is autoreleased, so it lives on once a
    // scene has taken it as a child.
    static GateOwner* create() {
        auto* owner = new GateOwner();
        owner->init();
        owner->autorelease();
        return owner;
    }
    // Notes whether an argument came along. The tests expect the plain word, which means that the
    // gate reports with a null object.
    void passed(Ref* object) { calls.push_back(object ? "passed with object" : "passed"); }
    void closed(Ref* object) { calls.push_back(object ? "closed with object" : "closed"); }
    std::vector<std::string> calls;
};

class ParentalGateTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        VorloParentalGateX::resetLockout();
        // Remembered so that TearDown can undo the seconds a test adds to the process-wide clock.
        clockOffset = Clock::offsetMicros();
    }
    void TearDown() override {
        // Gives the gate its real random source back; a script left in place would decide the
        // questions of later tests.
        VorloParentalGateX::setRandomSource(nullptr);
        VorloParentalGateX::resetLockout();
        Clock::setOffsetMicros(clockOffset);
        ScreenFixture::TearDown();
    }

    // The next gates draw these values, in order (then zeros).
    void script(std::vector<uint32_t> values) {
        // The queue is shared through a pointer because the source may be copied as a function
        // object. All copies then draw from one queue and none starts again at the front.
        auto queue = std::make_shared<std::deque<uint32_t>>(values.begin(), values.end());
        VorloParentalGateX::setRandomSource([queue] {
            // Zeros after the script mean the question "1 + 1 =". The `u` keeps both returns of
            // the lambda the same type.
            if (queue->empty()) return 0u;
            const uint32_t v = queue->front();
            queue->pop_front();
            return v;
        });
    }

    // A gate with `owner` on a running scene, dropped into place.
    VorloParentalGateX* openGate(GateOwner* owner) {
        scene = Scene::create();
        // The scene holds the owner, which keeps it alive for the callbacks that arrive while the
        // gate closes.
        scene->addChild(owner);
        auto* gate = VorloParentalGateX::create(owner, loom_callfuncO_selector(GateOwner::passed),
                                                loom_callfuncO_selector(GateOwner::closed));
        scene->addChild(gate, 100);
        run(scene);
        // Waits for the drop to finish, so that taps are aimed at keys that have stopped moving.
        step(1.6f);
        return gate;
    }

    // Goes through the touch path, so a key that is switched off or covered does not react.
    // Calling a callback directly skips that.
    void tapKey(MenuItem* key) { tap(worldPosition(key)); }

    // Types the digits of `text` on the on-screen keypad.
    void type(VorloParentalGateX* gate, const std::string& text) {
        // A key's index is its digit: '7' - '0' is 7. The text may therefore hold digits and
        // nothing else.
        for (char c : text) tapKey(gate->keypadButtons[c - '0']);
    }

    // One more gate over the running scene, dropped into place.
    VorloParentalGateX* nextGate(GateOwner* owner) {
        // The first gate of a test creates the scene and later ones join it, so locks can be tried
        // over several gates in a row.
        if (!scene) return openGate(owner);
        scene->addChild(owner);
        auto* gate = VorloParentalGateX::create(owner, loom_callfuncO_selector(GateOwner::passed),
                                                loom_callfuncO_selector(GateOwner::closed));
        scene->addChild(gate, 100);
        step(1.6f);
        return gate;
    }

    // A gate asking 12 + 21, answered with `typed` ("cancel": Cancel);
    // true if it passed.
    bool answer(const std::string& typed) {
        // An even first draw means a sum; the others give 11 % 99 + 1 = 12 and 20 % 50 + 1 = 21.
        // The right answer is 33.
        script({0, 11, 20});
        auto* owner = GateOwner::create();
        VorloParentalGateX* gate = nextGate(owner);
        if (typed == "cancel") {
            gate->removeFromParentWithAnimation(nullptr);
        } else {
            type(gate, typed);
            // Called directly and not tapped, so the attempt also reaches a locked gate, whose
            // Done key is off.
            gate->doneBtnCallback(nullptr);
        }
        step(2.7f);  // the verdict blinks, the gate goes
        // A pass is reported before the close, so the first entry decides. After a wrong answer or
        // a cancel it is "closed".
        return !owner->calls.empty() && owner->calls.front() == "passed";
    }

    // Null until the first gate is opened; nextGate() relies on that.
    Scene* scene = nullptr;
    int64_t clockOffset = 0;
};

// ---------------------------------------------------------------------------
// The question
// ---------------------------------------------------------------------------

struct QuestionCase {
    const char* name;
    uint32_t op, a, b;  // the three raw draws
    const char* question;
    int expected;
};

class GateQuestion : public ParentalGateTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(GateQuestion, FollowsTheDraws) {
    const QuestionCase& c = GetParam();
    // Set before create(), because the gate draws its question while it is being created.
    script({c.op, c.a, c.b});
    // No owner and no scene are needed for the question and the keypad logic.
    auto* gate = VorloParentalGateX::create(nullptr, nullptr, nullptr);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->questionLabel->getString(), c.question);
    EXPECT_EQ(gate->expectedAnswer, c.expected);
    // The lowest bit of the first draw picks the operation: 2 gives a sum and 3 a difference.
    EXPECT_EQ(gate->operation, static_cast<int>(c.op & 1));
    // The zero on show is a placeholder and not a typed digit, hence the count of 0.
    EXPECT_EQ(gate->answerLabel->getString(), "0");
    EXPECT_EQ(gate->digitCount, 0);
}

// The operands are a % 99 + 1 and b % 50 + 1. For operands_wrap, 105 % 99 + 1 = 7 and 53 % 50 + 1
// = 4. For full_32_bit_draws, 4294967295 % 99 + 1 = 4 and 4294967294 % 50 + 1 = 45; the first draw
// is odd, so the two are swapped to "45 - 4 =". The swap keeps a difference from going below zero,
// which the keypad could not type.
INSTANTIATE_TEST_SUITE_P(
    Draws, GateQuestion,
    ::testing::Values(QuestionCase{"smallest_sum", 0, 0, 0, "1 + 1 =", 2},
                      QuestionCase{"largest_sum", 2, 98, 49, "99 + 50 =", 149},
                      QuestionCase{"operands_wrap", 0, 99 + 6, 50 + 3, "7 + 4 =", 11},
                      QuestionCase{"difference_in_order", 1, 40, 9, "41 - 10 =", 31},
                      QuestionCase{"smaller_first_is_swapped", 3, 0, 49, "50 - 1 =", 49},
                      QuestionCase{"equal_operands", 1, 4, 4, "5 - 5 =", 0},
                      QuestionCase{"full_32_bit_draws", 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFEu, "45 - 4 =", 41}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

TEST_F(ParentalGateTest, RealRandomQuestionsStayInRange) {
    bool sawSum = false, sawDifference = false;
    // With this many questions it is all but certain that both operations turn up, which the last
    // check needs.
    for (int i = 0; i < 400; ++i) {
        auto* gate = VorloParentalGateX::create(nullptr, nullptr, nullptr);
        ASSERT_NE(gate, nullptr);
        int a = 0, b = 0;
        char sign = 0;
        // All three parts must be read, or the checks below would run on the starting zeros.
        ASSERT_EQ(std::sscanf(gate->questionLabel->getString().c_str(), "%d %c %d =", &a, &sign, &b), 3)
            << gate->questionLabel->getString();
        if (sign == '+') {
            sawSum = true;
            EXPECT_EQ(gate->operation, 0);
            EXPECT_TRUE(a >= 1 && a <= 99 && b >= 1 && b <= 50) << a << " + " << b;
            EXPECT_EQ(gate->expectedAnswer, a + b);
        } else {
            ASSERT_EQ(sign, '-');
            sawDifference = true;
            EXPECT_EQ(gate->operation, 1);
            // Either operand may have been the larger draw.
            EXPECT_TRUE(a >= 1 && a <= 99 && b >= 1 && b <= 99 && std::min(a, b) <= 50) << a << " - " << b;
            EXPECT_GE(a, b);
            EXPECT_EQ(gate->expectedAnswer, a - b);
            // The largest difference is 99 - 1 = 98.
            EXPECT_LE(gate->expectedAnswer, 98);
        }
        // Frees this round's gate, so that 400 of them do not pile up. `gate` must not be used
        // after this.
        AutoreleasePool::current().drain();
    }
    EXPECT_TRUE(sawSum && sawDifference);
}

// ---------------------------------------------------------------------------
// The keypad
// ---------------------------------------------------------------------------

struct EntryCase {
    const char* name;
    std::vector<int> keys;
    const char* shown;
    // Counts the digits accepted, not the keys pressed.
    int digits;
};

class GateEntry : public ParentalGateTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(GateEntry, KeysBuildTheAnswer) {
    auto* gate = VorloParentalGateX::create(nullptr, nullptr, nullptr);
    // The key is passed as its own sender, which is how the callback learns the digit.
    for (int key : GetParam().keys) gate->numericBtnCallback(gate->keypadButtons[key]);
    EXPECT_EQ(gate->answerLabel->getString(), GetParam().shown);
    EXPECT_EQ(gate->digitCount, GetParam().digits);
}

// Three digits suffice, as the largest answer is 149. For {5, 0, 0, 0} the first key replaces the
// placeholder, two zeros are appended and the fourth key is dropped, leaving "500".
INSTANTIATE_TEST_SUITE_P(
    Rules, GateEntry,
    ::testing::Values(EntryCase{"zero_alone_is_ignored", {0}, "0", 0},
                      EntryCase{"leading_zeros_are_ignored", {0, 0, 7}, "7", 1},
                      EntryCase{"first_digit_replaces_the_zero", {4}, "4", 1},
                      EntryCase{"digits_append", {1, 0, 9}, "109", 3},
                      EntryCase{"a_fourth_digit_does_nothing", {1, 2, 3, 4}, "123", 3},
                      EntryCase{"zeros_after_a_digit_count", {5, 0, 0, 0}, "500", 3}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(ParentalGateTest, KeypadKeysCarryTheirDigitsAndStayInsideTheKeypad) {
    auto* gate = VorloParentalGateX::create(nullptr, nullptr, nullptr);
    // Checked first, because the loop below takes entries 0 to 9 for digit keys and what follows
    // for Cancel and Done.
    ASSERT_EQ(gate->keypadButtons.size(), 10u);
    std::vector<MenuItem*> keys = gate->keypadButtons;
    keys.push_back(gate->cancelButton);
    keys.push_back(gate->doneButton);
    Node* keypad = gate->digitMenu->getParent();
    const Size k = keypad->getContentSize();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i < 10) {
            EXPECT_EQ(keys[i]->getTag(), static_cast<int>(i));
        }
        const Rect box = keys[i]->boundingBox();
        EXPECT_TRUE(box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= k.width && box.maxY() <= k.height)
            << "key " << i << " leaves the keypad";
        // Comparing with the earlier keys alone covers each pair once.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(box.intersectsRect(keys[j]->boundingBox())) << i << " on " << j;
    }
    // 1 2 3 on top, 7 8 9 above the bottom row of Cancel, 0 and Done.
    EXPECT_GT(gate->keypadButtons[1]->getPositionY(), gate->keypadButtons[4]->getPositionY());
    // A larger y is higher on the screen.
    EXPECT_GT(gate->keypadButtons[7]->getPositionY(), gate->keypadButtons[0]->getPositionY());
    EXPECT_LT(gate->cancelButton->getPositionX(), gate->keypadButtons[0]->getPositionX());
    EXPECT_GT(gate->doneButton->getPositionX(), gate->keypadButtons[0]->getPositionX());
}

// ---------------------------------------------------------------------------
// Verdict and closing, through the on-screen keys
// ---------------------------------------------------------------------------

struct VerdictCase {
    const char* name;
    std::vector<uint32_t> draws;
    const char* typed;
    bool passes;
};

class GateVerdict : public ParentalGateTest, public ::testing::WithParamInterface<VerdictCase> {};

// Runs the whole path by touch: type, Done, verdict, blink, close. What the owner has heard is
// compared after each stage.
TEST_P(GateVerdict, TellsTheOwnerAndCloses) {
    const VerdictCase& c = GetParam();
    script(c.draws);
    auto* owner = GateOwner::create();
    VorloParentalGateX* gate = openGate(owner);
    type(gate, c.typed);
    tapKey(gate->doneButton);

    // The label does not exist until there is something to say, so it is checked before it is
    // read.
    ASSERT_NE(gate->verdictLabel, nullptr);
    EXPECT_EQ(gate->verdictLabel->getString(), c.passes ? "Verification Successful!" : "Verification Failed!");
    const Color3B expectedColor = c.passes ? Color3B{0, 255, 0} : Color3B{255, 0, 0};
    EXPECT_EQ(gate->verdictLabel->getColor(), expectedColor);
    // The verdict blinks first; the pass is reported at once.
    const std::vector<std::string> atOnce = c.passes ? std::vector<std::string>{"passed"} : std::vector<std::string>{};
    EXPECT_EQ(owner->calls, atOnce);

    // Just past the blink. The owner hears "closed" when the gate starts to rise, not when it has
    // left.
    step(1.05f);
    const std::vector<std::string> afterBlink = c.passes ? std::vector<std::string>{"passed", "closed"}
                                                         : std::vector<std::string>{"closed"};
    EXPECT_EQ(owner->calls, afterBlink);
    EXPECT_EQ(gate->getParent(), scene) << "the gate rises before it goes";
    // Leaving the scene may free the gate, so it is held until its parent has been read.
    gate->retain();
    step(1.6f);
    EXPECT_EQ(gate->getParent(), nullptr);
    gate->release();
}

// The whole number has to match: with 99 + 50 = 149 a typed "14" fails, and with 3 + 4 = 7 so does
// "70". An untouched box counts as 0, which is right for 9 - 9 and wrong for 2 + 2.
INSTANTIATE_TEST_SUITE_P(
    Answers, GateVerdict,
    ::testing::Values(VerdictCase{"right_sum", {0, 11, 20}, "33", true},
                      VerdictCase{"right_three_digit_sum", {0, 98, 49}, "149", true},
                      VerdictCase{"wrong_sum", {0, 11, 20}, "34", false},
                      VerdictCase{"prefix_of_the_answer", {0, 98, 49}, "14", false},
                      VerdictCase{"longer_than_the_answer", {0, 2, 3}, "70", false},
                      VerdictCase{"equal_operands_with_the_box_untouched", {1, 8, 8}, "", true},
                      VerdictCase{"nothing_typed_for_a_sum", {0, 1, 1}, "", false}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

TEST_F(ParentalGateTest, CancelClosesWithoutAVerdict) {
    script({0, 11, 20});
    auto* owner = GateOwner::create();
    VorloParentalGateX* gate = openGate(owner);
    // The right answer is typed but not sent. Cancel must still report a close and no pass.
    type(gate, "33");
    tapKey(gate->cancelButton);
    EXPECT_EQ(owner->calls, std::vector<std::string>{"closed"});
    // No verdict text appears, although a cancel after a typed digit does count as wrong for the
    // lock.
    EXPECT_EQ(gate->verdictLabel, nullptr);
    gate->retain();
    step(1.6f);
    EXPECT_EQ(gate->getParent(), nullptr);
    gate->release();
}

TEST_F(ParentalGateTest, OneVerdictAndOneClosePerGate) {
    script({0, 11, 20});
    auto* owner = GateOwner::create();
    VorloParentalGateX* gate = openGate(owner);
    type(gate, "33");
    tapKey(gate->doneButton);
    // During the blink: Done again, Cancel, more digits.
    tapKey(gate->doneButton);
    // Must not close the gate a second time or cut the blink short.
    tapKey(gate->cancelButton);
    tapKey(gate->keypadButtons[5]);
    // The callback is also called directly, since the tap above might have been stopped by the key
    // alone. The gate itself has to ignore a second Done.
    gate->doneBtnCallback(nullptr);
    // The 5 tapped during the blink was not appended.
    EXPECT_EQ(gate->answerLabel->getString(), "33");
    step(3.0f);
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"passed", "closed"}));
}

// ---------------------------------------------------------------------------
// The lock
// ---------------------------------------------------------------------------

// Steps of a lock case: an answer to 12 + 21 ("34", "33"), "cancel" (Cancel
// with nothing typed), "type-cancel" (a digit, then Cancel) or "wait N"
// (N seconds on the clock).
struct LockCase {
    const char* name;
    std::vector<const char*> steps;
    bool locked;
    // The length of the latest lock, not the time left. It stays at 30 after the lock has run out,
    // because the next lock is worked out from it, and a right answer sets it back to 0.
    int lockSeconds;
};

class GateLock : public ParentalGateTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(GateLock, EachWrongAnswerLocksLongerUntilARightOne) {
    // This local hides the fixture's step(), which is why the frames below are run through
    // this->step().
    for (const std::string step : GetParam().steps) {
        if (step.rfind("wait ", 0) == 0) {
            // Moves the clock without running frames. The frames run by answer() do not use up the
            // lock, or the row that waits 59 s would already be past its 60.
            Clock::advanceSeconds(std::stod(step.substr(5)));
        } else if (step == "type-cancel") {
            script({0, 11, 20});
            auto* owner = GateOwner::create();
            VorloParentalGateX* gate = nextGate(owner);
            // One digit is enough to turn the Cancel that follows into a wrong answer.
            type(gate, "3");
            tapKey(gate->cancelButton);
            this->step(1.6f);
        } else {
            // The result is not needed here; the row is judged by the lock that remains at the
            // end.
            answer(step);
        }
    }
    EXPECT_EQ(VorloParentalGateX::isLockedOut(), GetParam().locked);
    EXPECT_EQ(VorloParentalGateX::lockSeconds(), GetParam().lockSeconds);
}

// The locks run 30, 60, 120, 240 and 480 seconds and then stay at 480. Each wait is one second
// longer than the lock before it, so the next answer counts. In the last row the answers fall
// inside the first lock: they neither extend nor double it, and after 31 s it is over with 30
// still on record.
INSTANTIATE_TEST_SUITE_P(
    Answers, GateLock,
    ::testing::Values(
        LockCase{"no_answer_yet", {}, false, 0},
        LockCase{"one_wrong_locks_for_30_s", {"34"}, true, 30},
        LockCase{"the_lock_ends_after_30_s", {"34", "wait 31"}, false, 30},
        LockCase{"the_second_lock_is_60_s", {"34", "wait 31", "1"}, true, 60},
        LockCase{"the_second_lock_still_holds_at_59_s", {"34", "wait 31", "1", "wait 59"}, true, 60},
        LockCase{"locks_double_to_8_min",
                 {"34", "wait 31", "1", "wait 61", "2", "wait 121", "3", "wait 241", "4"}, true, 480},
        LockCase{"and_stay_at_8_min",
                 {"34", "wait 31", "1", "wait 61", "2", "wait 121", "3", "wait 241", "4", "wait 481", "5"}, true,
                 480},
        LockCase{"a_right_answer_ends_the_doubling", {"34", "wait 31", "33", "34"}, true, 30},
        LockCase{"a_right_answer_clears_the_lock", {"34", "wait 31", "33"}, false, 0},
        LockCase{"cancel_after_a_key_is_wrong", {"type-cancel"}, true, 30},
        LockCase{"cancel_after_a_key_doubles_too", {"34", "wait 31", "type-cancel"}, true, 60},
        LockCase{"cancel_with_nothing_typed_is_free", {"cancel", "cancel"}, false, 0},
        LockCase{"answers_during_a_lock_do_not_lengthen_it", {"34", "1", "type-cancel", "wait 31"}, false, 30}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

TEST_F(ParentalGateTest, ALockedGateTakesNoAnswerForThirtySeconds) {
    // The wrong answer that starts the lock; the rest of the test depends on it.
    ASSERT_FALSE(answer("34"));

    script({0, 11, 20});
    auto* owner = GateOwner::create();
    VorloParentalGateX* gate = nextGate(owner);
    // A gate created during a lock shows its notice from the start, before any key is pressed.
    ASSERT_NE(gate->verdictLabel, nullptr);
    EXPECT_EQ(gate->verdictLabel->getString(), VorloParentalGateX::kLockedText);
    tapKey(gate->keypadButtons[3]);
    EXPECT_EQ(gate->answerLabel->getString(), "0") << "the digit keys are off";
    tapKey(gate->doneButton);
    EXPECT_TRUE(owner->calls.empty()) << "Done is off";
    // Even the right answer, pressed straight through, does not pass.
    gate->answerLabel->setString("33");  // the right answer
    // Bypasses both the keys and the typing rules, so the refusal has to come from the callback.
    // The gate still closes after the usual blink.
    gate->doneBtnCallback(nullptr);
    EXPECT_EQ(owner->calls, std::vector<std::string>{});
    step(1.05f);
    EXPECT_EQ(owner->calls, std::vector<std::string>{"closed"});
    step(1.6f);

    Clock::advanceSeconds(28);
    // 28 s into the lock even the right answer fails. It does not extend the lock either, since 3
    // s later, at 31 s, the same answer passes.
    EXPECT_FALSE(answer("33"));
    Clock::advanceSeconds(3);
    EXPECT_TRUE(answer("33"));
}

TEST_F(ParentalGateTest, CancelWorksOnALockedGate) {
    answer("34");
    auto* owner = GateOwner::create();
    VorloParentalGateX* gate = nextGate(owner);
    // Cancel stays usable during a lock, so a locked gate can be dismissed.
    tapKey(gate->cancelButton);
    EXPECT_EQ(owner->calls, std::vector<std::string>{"closed"});
}

TEST_F(ParentalGateTest, AClockSetBackDoesNotStretchTheLock) {
    answer("34");
    Clock::advanceSeconds(-3600);
    // Also the one look at the clock while it is set back. The lock then runs from that time,
    // which is why 31 s are enough below and not an hour more.
    EXPECT_TRUE(VorloParentalGateX::isLockedOut());
    Clock::advanceSeconds(31);
    EXPECT_FALSE(VorloParentalGateX::isLockedOut());
}

TEST_F(ParentalGateTest, AClockSetBackDoesNotShortenTheLock) {
    answer("34");
    Clock::advanceSeconds(20);
    Clock::advanceSeconds(-20);  // back to when the lock began, and before
    // The clock now stands 5 s before the start of the lock, so the 20 s that had passed earn
    // nothing.
    Clock::advanceSeconds(-5);
    EXPECT_TRUE(VorloParentalGateX::isLockedOut());
    // 29 s from that earliest time is still short of the full 30.
    Clock::advanceSeconds(29);
    EXPECT_TRUE(VorloParentalGateX::isLockedOut()) << "the full 30 s from the earliest time seen";
}

TEST_F(ParentalGateTest, ARestartKeepsTheLock) {
    answer("34");
    Clock::advanceSeconds(31);
    answer("1");  // the second lock: 60 s
    // What a new launch reads: the settings file, not this process's memory.
    loom::SettingsStore::shared().reload();
    EXPECT_TRUE(VorloParentalGateX::isLockedOut());
    EXPECT_EQ(VorloParentalGateX::lockSeconds(), 60);
    // A second store on the same path has no values in memory, so what it returns must have been
    // written to the file.
    loom::SettingsStore fresh(loom::SettingsStore::shared().path());
    EXPECT_NE(fresh.getStringForKey("VorloParentalGateLockUntil", ""), "");
    EXPECT_EQ(fresh.getIntForKey("VorloParentalGateLockSeconds", 0), 60);
}

TEST_F(ParentalGateTest, WithoutAnOwnerItStillCloses) {
    auto* gate = VorloParentalGateX::create(nullptr, nullptr, nullptr);
    scene = Scene::create();
    scene->addChild(gate);
    run(scene);
    gate->retain();
    // The question is random here, so the verdict may be either one. Both lead to closing, and the
    // null owner and callbacks must simply be passed over.
    gate->doneBtnCallback(nullptr);
    step(2.7f);
    EXPECT_EQ(gate->getParent(), nullptr);
    gate->release();
}

// ---------------------------------------------------------------------------
// On screen
// ---------------------------------------------------------------------------

TEST_F(ParentalGateTest, DropsInFromAboveAndOwnsTheScreen) {
    int pressed = 0;
    // A button of the screen beneath, under the gate's empty upper part and
    // one beside the panel: neither takes a tap while the gate is open.
    MenuItem* under = MenuItem::create([&pressed](Ref*) { ++pressed; });
    // These items have no picture to give them a size, so without this there would be no area to
    // tap.
    under->setContentSize(Size(60, 60));
    under->setPosition(Point(0.5f * kFrameWidth, 0.5f * kFrameHeight + 300));
    MenuItem* beside = MenuItem::create([&pressed](Ref*) { ++pressed; });
    beside->setContentSize(Size(30, 30));
    beside->setPosition(Point(15, 15));
    auto* gate = VorloParentalGateX::create(nullptr, nullptr, nullptr);
    scene = Scene::create();
    scene->addChild(Menu::create(under, beside));
    scene->addChild(gate);
    run(scene);
    EXPECT_GT(gate->getPositionY(), 0.9f * kFrameHeight) << "starts above the screen";
    step(1.6f);
    // At rest the gate is flush with the left edge and 5% of the frame height above the bottom.
    EXPECT_NEAR(gate->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(gate->getPositionY(), 0.05f * kFrameHeight, 0.5f);
    // The gate listens for touches itself, beyond the menu that holds its keys, so it can keep
    // them from the screen beneath.
    EXPECT_TRUE(Director::sharedDirector()->touchDispatcher()->hasDelegate(gate));
    // The centre of the 60 by 60 item, turned into a place on the screen.
    tap(under->convertToWorldSpace(Point(30, 30)));
    tap(beside->convertToWorldSpace(Point(15, 15)));
    EXPECT_EQ(pressed, 0);
    // Its own keys work.
    MenuItem* seven = gate->keypadButtons[7];
    const Size key = seven->getContentSize();
    // Tapped at its centre, to show that the touches kept from the menu below still reach the
    // keypad.
    tap(seven->convertToWorldSpace(Point(0.5f * key.width, 0.5f * key.height)));
    EXPECT_EQ(gate->answerLabel->getString(), "7");
    // The whole panel is on screen.
    const Rect panel = gate->gateBackground->boundingBox();
    // The panel's box is in the gate's own coordinates. Two opposite corners are converted to
    // screen coordinates, so the gate's resting offset is included in the check.
    const Point low = gate->convertToWorldSpace(Point(panel.minX(), panel.minY()));
    const Point high = gate->convertToWorldSpace(Point(panel.maxX(), panel.maxY()));
    EXPECT_TRUE(low.x >= 0 && low.y >= 0 && high.x <= kFrameWidth && high.y <= kFrameHeight);
}

}  // namespace
