// The daily bonus model over a real settings file: the time rules, the
// grant walk, the saved state and what bad saved text does.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BackStrip.h"
#include "app/FaceStrip.h"
#include "engine/services/Clock.h"
#include "engine/services/SettingsStore.h"
#include "host/HostBackend.h"
#include "host/HostSeam.h"
#include "rewards/DailyBonus.h"

using loom::Clock;
using loom::SettingsStore;

namespace {

constexpr int64_t kDay = DailyBonus::kMillisPerDay;
constexpr int64_t kMinute = 60 * 1000;
// Every stamp and elapsed time in these tests is built from this value, so no result depends on
// the day the tests are run.
constexpr int64_t kNow = 1766448000000;  // a fixed "now" for every test

// Builds the whole expected message. It is compared as one exact string, so the spaces around each
// line break count as much as the words do.
const std::string kTextFor(const char* kind) {
    return std::string("Congratulations !! You have unlocked \n a ") + kind +
           ". Keep returning each day to unlock \n new cool items";
}

// Stands in for the host side. It answers each static call with found set to true, but keeps only
// the argument texts of GASendEvent, so an empty events list means no such event was sent whatever
// else was called.
class EventRecorder : public HostBackend {
public:
    HostResult callStatic(const char*, const char* method, const char*, const HostArgs& args) override {
        // The conversion to std::string compares the characters; comparing two const char pointers
        // with == would compare addresses.
        if (std::string(method) == "GASendEvent") {
            std::vector<std::string> texts;
            for (const HostArg& a : args) texts.push_back(a.text);
            events.push_back(texts);
        }
        HostResult r;
        r.found = true;
        return r;
    }
    std::vector<std::vector<std::string>> events;
};

class DailyBonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/daily-bonus-XXXXXX";
        // mkdtemp writes the unique name over the six X characters, which is why folder is a
        // writable array and is copied to dir_ only afterwards.
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir_ = folder;
        path_ = dir_ + "/settings.txt";
        store_ = std::make_unique<SettingsStore>(path_);
        Clock::setNowMillis(kNow);
        HostSeam::setBackend(&host_);
    }

    // The clock and the backend are static state that outlives the fixture. The backend must be
    // detached here because host_ is a member and its address dangles once the fixture is
    // destroyed.
    void TearDown() override {
        HostSeam::setBackend(nullptr);
        Clock::setOffsetMicros(0);
        for (BaseItem* item : items_) item->release();
        std::filesystem::remove_all(dir_);
    }

    // A new bonus over the store, as at launch, with the standard eight items.
    std::unique_ptr<DailyBonus> launch(int lockedFrom = 0) {
        auto bonus = std::make_unique<DailyBonus>(*store_);
        // The saved state has to be read before the items go in, because addBonusItem uses the
        // saved index to unlock items as the list grows.
        bonus->initializeDailyLoginBonus();
        for (int id = 3; id <= 6; ++id) {
            const std::string n = std::to_string(id);
            // lockedFrom is a position in the finished list, where each id gives a back strip and
            // then a face strip. Id 3 takes positions 0 and 1, id 4 takes 2 and 3, and so on to 7.
            // With lockedFrom 1 only position 0 starts open; with 0 all eight start locked.
            const bool locked = 2 * (id - 3) >= lockedFrom;
            const bool faceLocked = 2 * (id - 3) + 1 >= lockedFrom;
            bonus->addBonusItem(keep(BackStrip::create(("BackStrip_" + n).c_str(), "BackStrip", n.c_str(), locked)));
            bonus->addBonusItem(keep(FaceStrip::create(("FaceStrip_" + n).c_str(), "FaceStrip", n.c_str(), faceLocked)));
        }
        return bonus;
    }

    // Reopens the store from its file, as a restart would.
    void restart() { store_ = std::make_unique<SettingsStore>(path_); }

    // Holds one reference to each item until TearDown releases it, so an item stays readable after
    // the bonus that listed it is gone.
    BaseItem* keep(BaseItem* item) {
        item->retain();
        items_.push_back(item);
        return item;
    }

    void setStamp(int64_t ms) {
        store_->setStringForKey(DailyBonus::kLastOpenedKey, std::to_string(ms));
        store_->flush();
    }
    // The fallback text differs from any value the tests expect, so an absent key fails a
    // comparison, and std::stoll throws on it instead of yielding a number.
    std::string stored(const char* key) { return store_->getStringForKey(key, "<missing>"); }

    static std::vector<std::string> lockedNames(DailyBonus& bonus) {
        std::vector<std::string> names;
        for (BaseItem* item : bonus.getBonusItemsList()) {
            if (item->locked) names.push_back(item->itemName);
        }
        return names;
    }

    std::string dir_, path_;
    std::unique_ptr<SettingsStore> store_;
    std::vector<BaseItem*> items_;
    EventRecorder host_;
};

}  // namespace

TEST_F(DailyBonusTest, ReadyOnceTheDelayHasPassedSinceTheStamp) {
    struct Case {
        const char* name;
        int64_t elapsed;  // now minus the stamp
        int delay;
        bool ready;
    };
    const Case cases[] = {
        {"23 h 59 min", kDay - kMinute, 1, false},
        {"exactly one day", kDay, 1, true},
        {"several days", 5 * kDay, 1, true},
        {"one day of two", kDay + kMinute, 2, false},
        {"two days of two", 2 * kDay, 2, true},
        {"stamp an hour ahead", -60 * kMinute, 1, false},
        {"stamp a day and more ahead", -kDay - kMinute, 1, false},
    };
    for (const Case& c : cases) {
        // A negative elapsed value puts the stamp ahead of now, as when the device clock has been
        // set back.
        setStamp(kNow - c.elapsed);
        DailyBonus bonus(*store_);
        bonus.loadDailyBonusState();
        // Set after the load, so that the loaded delay cannot replace the one of this case.
        bonus.unlockDelay = c.delay;
        EXPECT_EQ(bonus.isBonusReady(), c.ready) << c.name;
    }
}

TEST_F(DailyBonusTest, DaysAreWholeAndTruncateTowardZero) {
    struct Case {
        int64_t ms;
        int64_t days;
    };
    // The negative cases tell truncation from rounding down: one millisecond before zero is 0
    // days, not -1, and one millisecond beyond minus a day is still -1, not -2.
    for (const Case c : {Case{0, 0}, Case{kDay - 1, 0}, Case{kDay, 1}, Case{3 * kDay + 5, 3}, Case{-1, 0},
                         Case{-kDay, -1}, Case{-kDay - 1, -1}}) {
        EXPECT_EQ(DailyBonus::milliToDays(c.ms), c.days) << c.ms;
    }
}

TEST_F(DailyBonusTest, FirstLaunchStartsTheClockAndGrantsNothing) {
    auto bonus = launch();
    const int64_t stamp = std::stoll(stored(DailyBonus::kLastOpenedKey));
    // The stamp is checked as a range because time may pass between setting the clock and writing
    // the stamp.
    EXPECT_GE(stamp, kNow);
    EXPECT_LT(stamp, kNow + kMinute);
    EXPECT_EQ(bonus->checkDailyBonus(), "");
    EXPECT_TRUE(host_.events.empty());
    EXPECT_EQ(lockedNames(*bonus).size(), 8u);
    // The state is written back with its defaults.
    EXPECT_EQ(stored(DailyBonus::kUnlockIndexKey), "0");
    EXPECT_EQ(stored(DailyBonus::kUnlockDelayKey), "1");
    EXPECT_EQ(stored(DailyBonus::kRewardTypeKey), "1");
}

TEST_F(DailyBonusTest, OneBonusADayInListOrderSurvivingRestarts) {
    const char* kinds[] = {"BackStrip", "FaceStrip", "BackStrip", "FaceStrip",
                           "BackStrip", "FaceStrip", "BackStrip", "FaceStrip"};
    // Only the stamp written to the store matters here; the returned bonus is destroyed at once.
    launch();
    for (int day = 1; day <= 8; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        // The extra minute per day keeps consecutive launches a little over a day apart. A stamp
        // taken some milliseconds after the clock was set would otherwise leave the next day just
        // short of a whole one.
        Clock::setNowMillis(kNow + day * kDay + day * kMinute);
        restart();
        auto bonus = launch();
        // The items are created locked on every launch, so those found open were unlocked again
        // from the saved index: on day 4 the index is 3 and five remain locked.
        EXPECT_EQ(lockedNames(*bonus).size(), 8u - (day - 1));
        EXPECT_EQ(bonus->checkDailyBonus(), kTextFor(kinds[day - 1]));
        EXPECT_EQ(bonus->unlockIndex, day);
        EXPECT_FALSE(bonus->getBonusItemsList()[day - 1]->locked);
        EXPECT_EQ(stored(DailyBonus::kUnlockIndexKey), std::to_string(day));
        // The stamp moved to the grant: nothing more today.
        EXPECT_EQ(bonus->checkDailyBonus(), "");
    }
    ASSERT_EQ(host_.events.size(), 8u);
    EXPECT_EQ(host_.events[0], (std::vector<std::string>{"Engagement", "Button", "Daily_Bonus"}));

    // Everything unlocked: nothing is ever granted again and the stamp stays.
    Clock::setNowMillis(kNow + 20 * kDay);
    restart();
    auto bonus = launch();
    // Read after the launch, so the later comparison covers checkDailyBonus alone.
    const std::string stamp = stored(DailyBonus::kLastOpenedKey);
    EXPECT_TRUE(lockedNames(*bonus).empty());
    EXPECT_EQ(bonus->checkDailyBonus(), "");
    EXPECT_EQ(stored(DailyBonus::kLastOpenedKey), stamp);
    EXPECT_EQ(host_.events.size(), 8u);
}

TEST_F(DailyBonusTest, AwayForAWeekStillGrantsOneItem) {
    launch();
    Clock::setNowMillis(kNow + 7 * kDay);
    auto bonus = launch();
    // Seven elapsed days count as one grant. The grant moves the stamp to now, so the second check
    // finds no whole day passed.
    EXPECT_EQ(bonus->checkDailyBonus(), kTextFor("BackStrip"));
    EXPECT_EQ(bonus->checkDailyBonus(), "");
    EXPECT_EQ(lockedNames(*bonus).size(), 7u);
}

TEST_F(DailyBonusTest, SavedIndexUnlocksItemsAsTheyAreAdded) {
    launch();
    store_->setStringForKey(DailyBonus::kUnlockIndexKey, "3");
    store_->flush();
    DailyBonus bonus(*store_);
    bonus.initializeDailyLoginBonus();
    std::vector<bool> lockedAfterEachAdd;
    for (int i = 0; i < 4; ++i) {
        // Each item is created locked, so an open one can only come from the saved index.
        bonus.addBonusItem(keep(BackStrip::create("BackStrip_x", "BackStrip", "3", true)));
        lockedAfterEachAdd.push_back(bonus.getBonusItemsList()[0]->locked);
    }
    // Only once the list holds three items are the first three unlocked.
    EXPECT_EQ(lockedAfterEachAdd, (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(bonus.getBonusItemsList()[2]->locked);
    EXPECT_TRUE(bonus.getBonusItemsList()[3]->locked);
}

TEST_F(DailyBonusTest, IndexBeyondTheListChangesNothing) {
    launch();
    store_->setStringForKey(DailyBonus::kUnlockIndexKey, "9");
    store_->flush();
    Clock::setNowMillis(kNow + 2 * kDay);
    // Read before the launch, so neither loading the state nor adding the items may move the
    // stamp. Two days have passed, so the time rule alone would allow a grant; the index of 9
    // against eight items prevents it.
    const std::string stamp = stored(DailyBonus::kLastOpenedKey);
    auto bonus = launch();
    EXPECT_EQ(lockedNames(*bonus).size(), 8u);
    EXPECT_EQ(bonus->checkDailyBonus(), "");
    EXPECT_EQ(stored(DailyBonus::kLastOpenedKey), stamp);
    EXPECT_EQ(stored(DailyBonus::kUnlockIndexKey), "9");
    EXPECT_TRUE(host_.events.empty());
}

TEST_F(DailyBonusTest, ItemThatWasNeverLockedIsSkipped) {
    launch();
    Clock::setNowMillis(kNow + kDay);
    // The first item is open from its catalogue: the grant takes the second.
    auto bonus = launch(1);
    EXPECT_EQ(bonus->checkDailyBonus(), kTextFor("FaceStrip"));
    // The index counts the skipped item as well: the walk passes position 0, unlocks position 1
    // and ends at 2.
    EXPECT_EQ(bonus->unlockIndex, 2);
}

TEST_F(DailyBonusTest, SavedTextThatIsNoNumberReadsAsZero) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Digits followed by letters do not count as the leading number, so "12abc" is not 12. The
    // twenty nines exceed the largest 64-bit integer and also read as zero, not as a clamped
    // maximum.
    const Case cases[] = {
        {DailyBonus::kLastOpenedKey, "yesterday"},
        {DailyBonus::kLastOpenedKey, "12abc"},
        {DailyBonus::kUnlockIndexKey, "two"},
        {DailyBonus::kUnlockIndexKey, ""},
        {DailyBonus::kRewardTypeKey, "on"},
        {DailyBonus::kUnlockDelayKey, "99999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.text + "\"");
        // Each case begins from four valid values and then spoils one, so bad text from the
        // previous case cannot carry over. The stamp is two days old, which makes a replaced stamp
        // visible.
        store_->setStringForKey(DailyBonus::kLastOpenedKey, std::to_string(kNow - 2 * kDay));
        store_->setStringForKey(DailyBonus::kUnlockIndexKey, "1");
        store_->setStringForKey(DailyBonus::kUnlockDelayKey, "1");
        store_->setStringForKey(DailyBonus::kRewardTypeKey, "1");
        store_->setStringForKey(c.key, c.text);
        store_->flush();
        DailyBonus bonus(*store_);
        bonus.initializeDailyLoginBonus();
        // Held as a std::string so that the comparisons below look at the text of the key.
        const std::string key = c.key;
        if (key == DailyBonus::kLastOpenedKey) {
            // A lost stamp is replaced by a fresh one: the next bonus is a day away.
            EXPECT_GE(std::stoll(stored(DailyBonus::kLastOpenedKey)), kNow);
            EXPECT_FALSE(bonus.isBonusReady());
        } else if (key == DailyBonus::kUnlockIndexKey) {
            EXPECT_EQ(bonus.unlockIndex, 0);
        } else if (key == DailyBonus::kRewardTypeKey) {
            // Switched off: no bonus, and the state is written back as it reads.
            EXPECT_EQ(bonus.rewardType, 0);
            EXPECT_EQ(bonus.checkDailyBonus(), "");
            EXPECT_EQ(stored(DailyBonus::kRewardTypeKey), "0");
        } else {
            // Unreadable text gives 0 here, not the default of 1 that a missing delay gets.
            EXPECT_EQ(bonus.unlockDelay, 0);
        }
    }
}

TEST_F(DailyBonusTest, SwitchedOffGrantsNothingEvenWhenDue) {
    launch();
    store_->setStringForKey(DailyBonus::kRewardTypeKey, "0");
    store_->flush();
    // Three days against a delay of one would make the bonus due, so the reward type is what holds
    // it back.
    Clock::setNowMillis(kNow + 3 * kDay);
    auto bonus = launch();
    EXPECT_EQ(bonus->checkDailyBonus(), "");
    EXPECT_EQ(lockedNames(*bonus).size(), 8u);
    EXPECT_TRUE(host_.events.empty());
}
