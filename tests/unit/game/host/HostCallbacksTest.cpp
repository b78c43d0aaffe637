// Host reports delivered by short name reach the same handlers as the JNI
// exports; malformed deliveries run nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/VorloAdServiceX.h"
#include "engine/base/Log.h"
#include "host/HostCallbacks.h"

namespace {

// Keeps a log sink registered for as long as the object lives. The sink's lambda holds this
// object's address, so a capture must not be copied or moved while it is registered.
class LogCapture {
public:
    LogCapture() {
        id_ = loom::addLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { loom::removeLogSink(id_); }
    // Compares whole lines; a test that knows just part of a line has to search `lines` itself, as
    // FailedLoadIsLogged does.
    bool has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_;
};

TEST(HostCallbacks, MalformedDeliveriesAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    // The rows cover an unknown name, too few arguments, text that is no number ("six"), a number
    // with a tail ("6x"), one beyond 32 bits, an empty number and surplus arguments.
    const Case cases[] = {
        {"noSuchCallback", {}},
        {"interstitialReady", {"6"}},
        {"interstitialReady", {"six", "game_start"}},
        {"interstitialReady", {"6x", "game_start"}},
        {"interstitialReady", {"99999999999", "game_start"}},
        {"bannerLoaded", {}},
        {"bannerLoaded", {""}},
        {"showNativeMessageBox", {"only a title"}},
        {"rewardUser", {"extra"}},
        {"signInStatus", {"0", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so lines logged by an earlier row cannot fail a later one.
        LogCapture log;
        EXPECT_FALSE(HostCallbacks::deliver(c.name, c.args));
        // A refusal is silent as well: the handler has not run and nothing is logged about it.
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST(HostCallbacks, LoggedReportsByName) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"checkApplicationInstalled", {"1"}, {"isAppInstalled TRUE!", "isAppInstalled called!"}},
        {"checkApplicationInstalled", {"0"}, {"isAppInstalled FALSE!", "isAppInstalled called!"}},
        {"signInStatus", {"2"}, {"GPS>> status suspended"}},
        {"signInStatus", {"0"}, {"GPS>> status connected"}},
        {"signInStatus", {"1"}, {"GPS>> status failed"}},
        {"rewardUser", {}, {"Reward Called!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.args.empty() ? std::string() : " " + c.args[0]));
        LogCapture log;
        EXPECT_TRUE(HostCallbacks::deliver(c.name, c.args));
        // Order and extra lines are not checked, just that each expected line was logged.
        for (const auto& line : c.lines) EXPECT_TRUE(log.has(line)) << line;
    }
}

TEST(HostCallbacks, ReadyReportReachesTheAdService) {
    VorloAdServiceX* ads = VorloAdServiceX::sharedVorloAdServiceX();
    // The service is shared by the tests in this process, so its lists are emptied before and
    // after.
    ads->readyLists.clear();
    EXPECT_TRUE(HostCallbacks::deliver("interstitialReady", {"6", "game_start"}));
    // Checked before the lookup below, because operator[] would add an empty list for an absent
    // placement.
    ASSERT_EQ(ads->readyLists.count("game_start"), 1u);
    EXPECT_EQ(ads->readyLists["game_start"], (VorloAdServiceX::NetworkList{6}));
    // A report with no placement is dropped.
    HostCallbacks::interstitialReady(5, nullptr);
    // Network 5 was not added: the list still holds the 6 alone.
    EXPECT_EQ(ads->readyLists["game_start"].size(), 1u);
    ads->readyLists.clear();
}

TEST(HostCallbacks, BannerReportsMoveTheRotation) {
    VorloAdServiceX* ads = VorloAdServiceX::sharedVorloAdServiceX();
    ads->NAS_Initialize();
    // The rotation starts at network 8, which makes the failure report for 8 below one about the
    // current banner.
    ASSERT_EQ(ads->currentBannerNetwork(), 8);
    EXPECT_TRUE(HostCallbacks::deliver("bannerFailedToLoad", {"8"}));
    EXPECT_EQ(ads->bannerIndex, 1);
    // With index 1 no network is left to show, and that reads as -1.
    EXPECT_EQ(ads->currentBannerNetwork(), -1);
    EXPECT_TRUE(HostCallbacks::deliver("bannerLoaded", {"8"}));
    EXPECT_EQ(ads->bannerIndex, 1);  // past the list, banner reports no longer act
}

TEST(HostCallbacks, FailedLoadIsLogged) {
    VorloAdServiceX::sharedVorloAdServiceX()->NAS_Initialize();
    LogCapture log;
    EXPECT_TRUE(HostCallbacks::deliver("interstitialFailedToLoad", {"5", "game_end"}));
    bool seen = false;
    // Searches for a part of the line, since the rest of its text is not fixed by this test.
    for (const auto& l : log.lines) seen = seen || l.find("Method: Failed to Load") != std::string::npos;
    EXPECT_TRUE(seen);
}

}  // namespace
