// Loading and showing interstitials with the built-in placement lists.
#include <utility>

#include "ads/VorloAdServiceX.h"
#include "AdsTestHost.h"

namespace {

using Ready = std::pair<int, const char*>;
using Ids = std::vector<int>;

// These are the exact texts host.adCalls() gives for a show call. Comparing whole strings checks
// the method and its argument together, so a wrong location or tag fails just like a missing call.
const char* const kCbShow = "showInterstitial(cb_rev_loop)";
const char* const kHzShow = "showHZInterstitial(main_menu)";
// The incentive placement reaches network 5 too, but through a different host method that takes no
// tag, so kHzShow can't stand in for it.
const char* const kHzIncentiveShow = "showHZIncentivizedAd()";

// A row feeds its reports in order, makes one show call for the placement and then compares three
// results: the host calls, the analytics and what is left of the ready list.
struct ShowCase {
    const char* name;
    std::vector<Ready> reports;
    const char* placement;
    std::vector<std::string> shown;       // host calls, in order
    std::vector<AnalyticsEvent> events;   // analytics, in order
    // Showing takes one entry out for each network shown. What remains is a second report of the
    // same network, or a network that the placement's list doesn't name.
    Ids readyAfter;                       // what stays ready at the placement
};

class ShowReadyInterstitial : public AdsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowReadyInterstitial, ShowsReadyNetworksInPriorityOrder) {
    const ShowCase& c = GetParam();
    VorloAdServiceX ads;
    ads.NAS_Initialize();
    for (const Ready& report : c.reports) ads.NAS_InterstitialReady(report.first, report.second);
    // Drops what initialising and reporting recorded, so the comparisons below see the show call
    // alone.
    clearRecords();

    ads.NAS_ShowInterstitial(c.placement);

    EXPECT_EQ(host.adCalls(), c.shown);
    EXPECT_EQ(host.events(), c.events);
    // Indexing gives an empty list for a placement that has no reports, which is why NothingReady
    // can expect {}. Entries under another placement are not looked at here.
    EXPECT_EQ(ads.readyLists[c.placement], c.readyAfter);
}

// The label joins the placement word, the network's display name and "Interstitial Ad". The rows
// for game_end spell their events out because the word changes to END and Chartboost's category
// changes too.
const AnalyticsEvent kStartCbShown{"Monetization", "Ad Show Call", "START Chartboost Interstitial Ad"};
const AnalyticsEvent kStartHzShown{"Monetization", "Ad Show Call", "START Heyzap Interstitial Ad"};

// Network 6 is Chartboost, 5 Heyzap and 8 AdMob; the built-in lists are {6, 5} for the start and
// the end and {5] for the incentive. The show call walks that list, not the reports. With reports
// 6, 6 at game_start it shows 6 once, finds no 5 and leaves {6}; with 8, 5 it passes over 6, shows
// 5 and leaves {8}.
INSTANTIATE_TEST_SUITE_P(
    Ads, ShowReadyInterstitial,
    ::testing::Values(
        ShowCase{"BothReadyShowsChartboostThenHeyzap",
                 {{6, "game_start"}, {5, "game_start"}}, "game_start",
                 {kCbShow, kHzShow}, {kStartCbShown, kStartHzShown}, {}},
        ShowCase{"ArrivalOrderDoesNotChangePriority",
                 {{5, "game_start"}, {6, "game_start"}}, "game_start",
                 {kCbShow, kHzShow}, {kStartCbShown, kStartHzShown}, {}},
        ShowCase{"OnlyHeyzapReady",
                 {{5, "game_start"}}, "game_start", {kHzShow}, {kStartHzShown}, {}},
        ShowCase{"DuplicateReportLeavesOneEntry",
                 {{6, "game_start"}, {6, "game_start"}}, "game_start",
                 {kCbShow}, {kStartCbShown}, {6}},
        ShowCase{"ReadyNetworkOutsideTheListStays",
                 {{8, "game_start"}, {5, "game_start"}}, "game_start",
                 {kHzShow}, {kStartHzShown}, {8}},
        ShowCase{"ReadyForAnotherPlacementIsNotUsed",
                 {{6, "game_end"}}, "game_start", {}, {}, {}},
        ShowCase{"ChartboostAtTheEndCountsAsCrossPromotion",
                 {{5, "game_end"}, {6, "game_end"}}, "game_end",
                 {kCbShow, kHzShow},
                 {{"CrossPromotion", "Ad Show Call", "END Chartboost Interstitial Ad"},
                  {"Monetization", "Ad Show Call", "END Heyzap Interstitial Ad"}},
                 {}},
        ShowCase{"IncentiveRunsTheRewardedVideoWithoutAnEvent",
                 {{5, "game_incentive"}}, "game_incentive", {kHzIncentiveShow}, {}, {}},
        ShowCase{"PlacementWithoutAListShowsNothing",
                 {{6, "game_mid"}}, "game_mid", {}, {}, {6}},
        ShowCase{"UnknownPlacementShowsNothing",
                 {{6, "level_up"}}, "level_up", {}, {}, {6}},
        ShowCase{"NothingReady", {}, "game_start", {}, {}, {}}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

// The host calls can't reveal a check that found nothing, so the order is read from the log lines
// instead.
TEST_F(AdsTest, OnlyHeyzapReadyStillChecksChartboostFirst) {
    VorloAdServiceX ads;
    ads.NAS_Initialize();
    ads.NAS_InterstitialReady(5, "game_start");
    clearRecords();

    ads.NAS_ShowReadyInterstitial("game_start");

    const int checkCb = lineIndex(
        "Vorlo Ad Services | Ad Type: Interstistial | Check Ready | Network: Chartboost | Placement: game_start");
    const int checkHz = lineIndex(
        "Vorlo Ad Services | Ad Type: Interstistial | Check Ready | Network: Heyzap | Placement: game_start");
    const int showHz = lineIndex(
        "Vorlo Ad Services | Ad Type: Interstistial | Method: Show | Network: Heyzap | Placement: game_start");
    // A line that wasn't logged has a negative index, which would pass the first "less than"
    // below. Once this one is known to exist, the two comparisons also prove that the other two
    // lines do.
    ASSERT_GE(checkCb, 0);
    EXPECT_LT(checkCb, checkHz);
    EXPECT_LT(checkHz, showHz);
    EXPECT_FALSE(logged(
        "Vorlo Ad Services | Ad Type: Interstistial | Method: Show | Network: Chartboost | Placement: game_start"));
}

TEST_F(AdsTest, EachReadyEntryShowsOnce) {
    VorloAdServiceX ads;
    ads.NAS_Initialize();
    ads.NAS_InterstitialReady(6, "game_start");
    ads.NAS_InterstitialReady(5, "game_start");
    // Uses up both reports, so the ready list goes from {6, 5} to empty before the part under
    // test.
    ads.NAS_ShowInterstitial("game_start");
    clearRecords();

    ads.NAS_ShowInterstitial("game_start");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(lines.empty()) << "an empty ready list is not even checked";

    // A new report makes that network showable again.
    ads.NAS_InterstitialReady(5, "game_start");
    ads.NAS_ShowInterstitial("game_start");
    EXPECT_EQ(host.adCalls(), std::vector<std::string>{kHzShow});
}

// Ready reports are stored even with the switch off, because a network may answer at any time;
// failure reports change no list and differ only in whether they are logged.
TEST_F(AdsTest, ReadyReportsAreKeptWhateverTheSwitch) {
    VorloAdServiceX ads;  // zero-filled: the switch is off
    ads.NAS_InterstitialReady(6, "game_start");
    ads.NAS_InterstitialFailedToLoad(5, "game_start");
    EXPECT_EQ(ads.readyLists["game_start"], Ids{6});
    EXPECT_TRUE(logged("Vorlo Ad Services | Ad Type: Interstistial | Method: Ready | Network: Chartboost | "
                       "Placement: game_start"));
    // The single line is the ready report of 6, so the failure of 5 left no trace while the switch
    // was off.
    EXPECT_EQ(lines.size(), 1u) << "failures are only logged while ads are on";

    ads.setShowAds(true);
    ads.NAS_InterstitialFailedToLoad(5, "game_start");
    EXPECT_TRUE(logged("Vorlo Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: Heyzap | "
                       "Placement: game_start"));
    // The failure of network 5 leaves the entry of network 6 alone.
    EXPECT_EQ(ads.readyLists["game_start"], Ids{6});
}

// A null placement is filed under the empty name. No list exists for that name, so the show and
// load calls do nothing and the entry 6 stays.
TEST_F(AdsTest, ReportsWithoutAPlacementNameDoNotCrash) {
    VorloAdServiceX ads;
    ads.NAS_Initialize();
    ads.NAS_InterstitialReady(6, nullptr);
    ads.NAS_ShowInterstitial(nullptr);
    ads.NAS_InitAllInterstitial(nullptr);
    EXPECT_EQ(ads.readyLists[""], Ids{6});
    EXPECT_TRUE(host.adCalls().empty());
}

// ------------------------------------------------------------------ loading

struct LoadCase {
    const char* name;
    // Handed to setShowAds once the service is initialised, so it overrides whatever initialising
    // left.
    bool switchOn;
    const char* placement;
    // Expected calls after the account ids are replaced, so they hold "ID" and a bare
    // "startSession" rather than real arguments.
    std::vector<std::string> requested;
    std::vector<AnalyticsEvent> events;
};

class InitAllInterstitial : public AdsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(InitAllInterstitial, AsksEveryNetworkOfThePlacement) {
    const LoadCase& c = GetParam();
    VorloAdServiceX ads;
    ads.NAS_Initialize();
    ads.setShowAds(c.switchOn);
    clearRecords();

    ads.NAS_InitAllInterstitial(c.placement);

    // The rewriting below works on this local list, while the analytics are still read from the
    // untouched host records.
    std::vector<std::string> requested = host.adCalls();
    // Account ids are settings; only their presence matters here.
    for (std::string& call : requested) {
        // rfind with position 0 is a prefix test. The prefix includes the tag, so a call with a
        // tag other than main_menu is not rewritten and fails the comparison.
        if (call.rfind("initHZInterstitial(main_menu,", 0) == 0) call = "initHZInterstitial(main_menu,ID)";
        if (call.rfind("startSession(", 0) == 0) call = "startSession";
    }
    EXPECT_EQ(requested, c.requested);
    EXPECT_EQ(host.events(), c.events);
    // This is stricter than an empty list for the placement: the map may not even have gained a
    // key, so loading must not index readyLists.
    EXPECT_TRUE(ads.readyLists.empty()) << "loading never marks anything ready";
}

// Chartboost needs its session started before it caches, hence the order of the first two calls.
// The incentive list holds Heyzap alone, so no session starts there. SwitchOff repeats the first
// row's placement, which leaves the switch as the sole reason for the empty result.
INSTANTIATE_TEST_SUITE_P(
    Ads, InitAllInterstitial,
    ::testing::Values(
        LoadCase{"StartLoadsChartboostAndHeyzap", true, "game_start",
                 {"startSession", "cacheInterstitial(cb_rev_loop)", "initHZInterstitial(main_menu,ID)"},
                 {{"Monetization", "Ad Requested", "START Chartboost Interstitial Ad"},
                  {"Monetization", "Ad Requested", "START Heyzap Interstitial Ad"}}},
        LoadCase{"EndReportsChartboostAsCrossPromotion", true, "game_end",
                 {"startSession", "cacheInterstitial(cb_rev_loop)", "initHZInterstitial(main_menu,ID)"},
                 {{"CrossPromotion", "Ad Requested", "END Chartboost Interstitial Ad"},
                  {"Monetization", "Ad Requested", "END Heyzap Interstitial Ad"}}},
        LoadCase{"IncentiveLoadsTheRewardedVideo", true, "game_incentive",
                 {"initHZIncentivizedAd()"},
                 {{"Monetization", "Ad Requested", "INCENTIVE Heyzap Interstitial Ad"}}},
        LoadCase{"PlacementWithoutAList", true, "game_mid", {}, {}},
        LoadCase{"SwitchOff", false, "game_start", {}, {}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

}  // namespace
