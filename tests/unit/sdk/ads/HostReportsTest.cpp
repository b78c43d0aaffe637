// The host reports that are not about ads, the host queries, and super
// cross-promotion mode as read through the game state's server client.
#include <algorithm>

#include "ads/VorloAdServiceX.h"
#include "AdsTestHost.h"

#include "crosspromo/CrossPromoX.h"

#include "engine/services/MessageBox.h"
#include "server/VorloGRPServer.h"
#include "server/VorloHTTPServiceX.h"

namespace {

// tellsCrossPromotion is the value expected in CrossPromoX::signedIn after the report. Statuses 0
// and 1 both set it, 2 is just logged, and other values such as 3 and -1 leave no trace.
struct SignInCase {
    int status;
    const char* line;  // nullptr: nothing logged
    bool tellsCrossPromotion;
};

class SignInStatus : public AdsTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInStatus, LogsAndTellsCrossPromotion) {
    const SignInCase& c = GetParam();
    VorloAdServiceX ads;
    CrossPromoX* crossPromotion = CrossPromoX::sharedCrossPromoX();
    // The cross-promotion object is shared between cases, so the flag is cleared first; otherwise
    // a true left by status 0 would hide a missing update or spoil a case that expects false.
    crossPromotion->signedIn = false;

    ads.NAS_signInStatus(c.status);

    // The whole list of lines is compared, so an extra line fails the case as surely as a missing
    // one.
    EXPECT_EQ(lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    EXPECT_EQ(crossPromotion->signedIn, c.tellsCrossPromotion);
}

INSTANTIATE_TEST_SUITE_P(Ads, SignInStatus,
                         ::testing::Values(SignInCase{0, "GPS>> status connected", true},
                                           SignInCase{1, "GPS>> status failed", true},
                                           SignInCase{2, "GPS>> status suspended", false},
                                           SignInCase{3, nullptr, false}, SignInCase{-1, nullptr, false}));

TEST_F(AdsTest, SignInWithoutCrossPromotionOnlyLogs) {
    VorloAdServiceX ads;
    ads.NAS_signInStatus(0);
    EXPECT_EQ(lines, std::vector<std::string>{"GPS>> status connected"});
}

// Both answers write two lines, the result first and then the same closing line, and the order is
// part of the check. The report starts no call back to the host.
TEST_F(AdsTest, InstalledAnswerIsOnlyLogged) {
    VorloAdServiceX ads;
    ads.NAS_checkApplicationInstalled(true);
    ads.NAS_checkApplicationInstalled(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"isAppInstalled TRUE!", "isAppInstalled called!",
                                               "isAppInstalled FALSE!", "isAppInstalled called!"}));
    EXPECT_TRUE(host.calls.empty());
}

// One host answer serves both queries. The network check reads its number and the installed check
// its boolean, so a row can drive the two results apart or together.
struct QueryCase {
    const char* name;
    bool found;
    int intAnswer;
    bool boolAnswer;
    bool reachable;
    bool installed;
};

class HostQueries : public AdsTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(HostQueries, ReadTheHostsAnswer) {
    const QueryCase& c = GetParam();
    HostResult answer;
    answer.found = c.found;
    // When the host has no such method, the number and the boolean are blanked as well. The row
    // NoHostMethod asks for 2 and true, yet the service sees 0 and false and must answer no to
    // both queries.
    answer.intValue = c.found ? c.intAnswer : 0;
    answer.boolValue = c.found && c.boolAnswer;
    // RecordingHost looks answers up by method name alone, and a method without an entry gets a
    // found result with default values. Both entries therefore have to be in place before the
    // queries run.
    host.answers["NetworkIsPresent"] = answer;
    host.answers["isApplicationInstalled"] = answer;
    VorloAdServiceX ads;

    EXPECT_EQ(ads.NAS_checkNetworkAvailability(), c.reachable);
    EXPECT_EQ(ads.NAS_isApplicationInstalled("com.example.game"), c.installed);
    // An ASSERT, because the next line reads calls[1]. The network check was made first, so index
    // 1 is the installed query, whose single argument is the package name unchanged.
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[1].args, std::vector<std::string>{"com.example.game"});
}

// Reachability is an exact match with 2, not a test for non-zero: 1 and 3 both give false.
INSTANTIATE_TEST_SUITE_P(
    Ads, HostQueries,
    ::testing::Values(QueryCase{"ReachableAndInstalled", true, 2, true, true, true},
                      QueryCase{"OnlyTwoCountsAsReachable", true, 1, false, false, false},
                      QueryCase{"OtherStatus", true, 3, false, false, false},
                      QueryCase{"NoHostMethod", false, 2, true, false, false}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return info.param.name; });

// A null package is answered with false before the host is reached, so no null string is ever
// turned into a host argument.
TEST_F(AdsTest, InstalledQueryWithoutAPackageDoesNotAskTheHost) {
    VorloAdServiceX ads;
    EXPECT_FALSE(ads.NAS_isApplicationInstalled(nullptr));
    EXPECT_TRUE(host.calls.empty());
}

struct BoxCase {
    const char* name;
    const char* title;
    const char* text;
    bool shown;
};

class NativeMessageBox : public AdsTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(NativeMessageBox, NeedsBothTexts) {
    const BoxCase& c = GetParam();
    // The record of shown boxes belongs to the MessageBox class and not to a case, so boxes from
    // earlier tests would otherwise be counted here.
    loom::MessageBox::clearShown();
    VorloAdServiceX ads;
    ads.NAS_showNativeMessageBox(c.title, c.text);
    const auto& shown = loom::MessageBox::shown();
    ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
    // The guard keeps shown[0] off an empty list and keeps null texts out of the string
    // comparisons.
    if (c.shown) {
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].message, c.text);
    }
    while (loom::MessageBox::openCount() > 0) loom::MessageBox::closeTop();
}

// Null and empty differ: two empty strings still bring up a box, while one null in either place is
// enough to stop it.
INSTANTIATE_TEST_SUITE_P(Ads, NativeMessageBox,
                         ::testing::Values(BoxCase{"Both", "Title", "Text", true},
                                           BoxCase{"EmptyTextsCount", "", "", true},
                                           BoxCase{"NoTitle", nullptr, "Text", false},
                                           BoxCase{"NoText", "Title", nullptr, false},
                                           BoxCase{"Neither", nullptr, nullptr, false}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST_F(AdsTest, RewardShowsTheSameBoxAndChangesNothing) {
    loom::MessageBox::clearShown();
    VorloAdServiceX ads;
    ads.NAS_Initialize();
    // This is a copy, since auto drops any reference, so the comparison after the rewards sees a
    // change made to the service's own lists.
    const auto placements = ads.placementLists;

    ads.NAS_RewardUser();
    ads.NAS_RewardUser();

    // The lines are counted rather than compared as a whole because NAS_Initialize ran in the same
    // case and may have logged lines of its own.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Reward Called!"), 2);
    const auto& shown = loom::MessageBox::shown();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& box : shown) {
        EXPECT_EQ(box.title, "Character Unlocked");
        EXPECT_EQ(box.message, "Success !!");
    }
    EXPECT_EQ(ads.placementLists, placements);
    EXPECT_TRUE(ads.readyLists.empty());
    // This covers the initialisation as well as both rewards, because the calls were not cleared
    // in between.
    EXPECT_TRUE(host.calls.empty());
    while (loom::MessageBox::openCount() > 0) loom::MessageBox::closeTop();
}

// ------------------------------------------------------------------ super cross promotion

// The service reaches the server client only through the game state's
// pointer; the client's mode is what a document switched on.
class AdsSuperCrossPromotion : public AdsTest {
protected:
    // The base set-up runs first so that the recording host is in place before NAS_Initialize. The
    // server client is a shared instance, so its mode is switched on here and off again in
    // TearDown.
    void SetUp() override {
        AdsTest::SetUp();
        ads.NAS_Initialize();
        VorloGRPServer::instance()->service()->setSuperCrossPromoMode(true);
        GameManager::sharedGameManager()->grpServer = VorloGRPServer::instance();
    }
    // The pointer is taken back and the mode switched off before the base tear-down; both live in
    // shared objects and would carry the mode into later tests.
    void TearDown() override {
        GameManager::sharedGameManager()->grpServer = nullptr;
        VorloGRPServer::instance()->service()->setSuperCrossPromoMode(false);
        AdsTest::TearDown();
    }

    VorloAdServiceX ads;
};

// The start placement is skipped without a single host call, analytics included. At the end the
// event has the category "CrossPromotion" where a normal request has "Monetization".
TEST_F(AdsSuperCrossPromotion, LoadsOnlyAtTheEnd) {
    ads.NAS_InitAllInterstitial("game_start");
    EXPECT_TRUE(host.calls.empty());

    ads.NAS_InitAllInterstitial("game_end");
    EXPECT_EQ(host.events().front(),
              (AnalyticsEvent{"CrossPromotion", "Ad Requested", "END Chartboost Interstitial Ad"}));
}

// Both placements have network 6 ready and the start one is asked for. The end one is shown and
// its ready entry used up, while "game_start" still holds {6}, so the request was redirected and
// not served twice.
TEST_F(AdsSuperCrossPromotion, ShowsTheEndPlacementWhateverIsAsked) {
    ads.NAS_InterstitialReady(6, "game_start");
    ads.NAS_InterstitialReady(6, "game_end");
    // The ready reports are set-up; clearing here leaves just what the show call does.
    clearRecords();

    ads.NAS_ShowInterstitial("game_start");

    EXPECT_EQ(host.adCalls(), std::vector<std::string>{"showInterstitial(cb_rev_loop)"});
    EXPECT_EQ(host.events(),
              (std::vector<AnalyticsEvent>{{"CrossPromotion", "Ad Show Call", "END Chartboost Interstitial Ad"}}));
    EXPECT_TRUE(ads.readyLists["game_end"].empty());
    EXPECT_EQ(ads.readyLists["game_start"], std::vector<int>{6});
}

// The mode itself stays on in the server client; clearing the pointer alone turns it off for the
// service. The same "game_start" request that is skipped above then reaches the host.
TEST_F(AdsSuperCrossPromotion, OffWithoutAServerClient) {
    GameManager::sharedGameManager()->grpServer = nullptr;
    EXPECT_FALSE(ads.isSuperCrossPromoMode());
    ads.NAS_InitAllInterstitial("game_start");
    EXPECT_FALSE(host.calls.empty());
}

}  // namespace
