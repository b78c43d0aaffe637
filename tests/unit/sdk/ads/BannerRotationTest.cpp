// Banner fall-through on failure and climb-back when a better network loads.
#include "ads/VorloAdServiceX.h"
#include "AdsTestHost.h"

#include "crosspromo/CrossPromoX.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "engine/director/GLView.h"

namespace {

using Ids = std::vector<int>;

// Expected calls are written in the form RecordingHost::adCalls() gives back: the method name,
// then its arguments joined by commas with no spaces. The same AdMob text serves for init and for
// show, because both operations make the identical host call.
const char* const kAdMobShow = "adMobInitializeBanner(000000000000000)";
const char* const kAdMobHide = "adMobHideBanner()";
const char* const kLeadboltShow = "startLeadBoltServices(100000001)";
const char* const kLeadboltHide = "hideLeadBoltBannerAd()";

// One report from a network, replayed in order through NAS_BannerLoaded or NAS_BannerFailedToLoad.
struct Report {
    bool loaded;  // false: failed to load
    int networkId;
};

// A starting list, the reports fed to it, and the state expected afterwards. indexAfter may equal
// the length of the list, which means the rotation has run past its last network: {8} with one
// failure ends at 1.
struct BannerCase {
    const char* name;
    Ids bannerList;
    std::vector<Report> reports;
    int indexAfter;
    bool houseBannerAfter;
    std::vector<std::string> hostCalls;  // after the banner was initialised
};

class BannerRotation : public AdsTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerRotation, FollowsTheReports) {
    const BannerCase& c = GetParam();
    VorloAdServiceX ads;
    // NAS_Initialize comes first because it turns the service on and fills in a banner list of its
    // own. Setting bannerList before it would not test the case's list.
    ads.NAS_Initialize();
    ads.bannerList = c.bannerList;
    ads.NAS_InitBanner();
    // Dropping the records here takes away the call and the analytics event of the first banner,
    // so hostCalls holds just what the reports caused.
    clearRecords();

    for (const Report& r : c.reports) {
        if (r.loaded) {
            ads.NAS_BannerLoaded(r.networkId);
        } else {
            ads.NAS_BannerFailedToLoad(r.networkId);
        }
    }

    EXPECT_EQ(ads.bannerIndex, c.indexAfter);
    // The house banner makes no host call, so the flag on the shared GameManager is how the test
    // sees it. AdsTest::SetUp clears that flag before each case.
    EXPECT_EQ(GameManager::sharedGameManager()->houseBannerActive, c.houseBannerAfter);
    EXPECT_EQ(host.adCalls(), c.hostCalls);
    // NAS_InitBanner sent its event before clearRecords, so an event found here could come only
    // from falling through or climbing back.
    EXPECT_TRUE(host.events().empty()) << "only the first banner request is reported";
}

// A failure moves the index one place down and starts the network found there; a load from an
// earlier place moves back up to it. With {2, 8}: 2 fails, the index goes 0 to 1 and AdMob is
// shown; 2 then loads, AdMob is hidden, Leadbolt is shown and the index is 0 again. Past the end
// nothing climbs: {8} stays at 1 even when 8 loads. In the last case the house banner was current
// when 2 came back, so no host hide is expected and its flag is cleared instead.
INSTANTIATE_TEST_SUITE_P(
    Ads, BannerRotation,
    ::testing::Values(
        BannerCase{"BuiltInFailureRunsOffTheEnd", {8}, {{false, 8}}, 1, false, {}},
        BannerCase{"BuiltInLoadedAfterFailureChangesNothing", {8}, {{false, 8}, {true, 8}}, 1, false, {}},
        BannerCase{"BuiltInFailuresStopAtTheEnd", {8}, {{false, 8}, {false, 8}}, 1, false, {}},
        BannerCase{"FailureFallsToTheHouseBanner", {8, -1}, {{false, 8}}, 1, true, {}},
        BannerCase{"AdMobBackTakesOverFromTheHouseBanner", {8, -1}, {{false, 8}, {true, 8}}, 0, false,
                   {kAdMobShow}},
        BannerCase{"HouseBannerStaysAsLastResort", {8, -1}, {{false, 8}, {false, -1}, {false, -1}}, 2, true,
                   {}},
        BannerCase{"FailureIdIsNotExamined", {2, 8}, {{false, 99}}, 1, false, {kAdMobShow}},
        BannerCase{"BetterNetworkBackHidesTheCurrentOne", {2, 8}, {{false, 2}, {true, 2}}, 0, false,
                   {kAdMobShow, kAdMobHide, kLeadboltShow}},
        BannerCase{"CurrentNetworkLoadedChangesNothing", {2, 8}, {{true, 2}}, 0, false, {}},
        BannerCase{"LaterNetworkLoadedChangesNothing", {2, 8}, {{true, 8}}, 0, false, {}},
        BannerCase{"NetworkOutsideTheListIsIgnored", {2, 8}, {{false, 2}, {true, 4}}, 1, false, {kAdMobShow}},
        BannerCase{"ClimbBackThroughTwoPlaces", {2, 8, -1}, {{false, 2}, {false, 8}, {true, 2}}, 0, false,
                   {kAdMobShow, kLeadboltShow}}),
    [](const ::testing::TestParamInfo<BannerCase>& info) { return info.param.name; });

// Keeps the banner list that NAS_Initialize set up, so this also pins AdMob as its first entry.
// events() and adCalls() split the recorded calls between them: the first takes the analytics, the
// second the rest.
TEST_F(AdsTest, InitBannerReportsTheRequestAndLoadsTheNetwork) {
    VorloAdServiceX ads;
    ads.NAS_Initialize();
    ads.NAS_InitBanner();
    EXPECT_EQ(host.events(), (std::vector<AnalyticsEvent>{{"Monetization", "Ad Requested", "START AdMob Banner Ad"}}));
    EXPECT_EQ(host.adCalls(), std::vector<std::string>{kAdMobShow});
    EXPECT_TRUE(logged("Vorlo Ad Services | Ad Type: Banner | Method: Init | Network: AdMob"));
}

TEST_F(AdsTest, HouseBannerShowsAndHidesThroughTheGameState) {
    VorloAdServiceX ads;
    ads.NAS_Initialize();
    ads.bannerList = {-1};
    // The game state and the cross-promotion object are shared and outlive the case, so
    // inGameScene is put back to false further down.
    GameManager::sharedGameManager()->inGameScene = true;
    HouseIconsBannerLayer* banner = HouseIconsBannerLayer::create(nullptr);
    CrossPromoX::sharedCrossPromoX()->banner = banner;

    ads.NAS_InitBanner();
    EXPECT_TRUE(GameManager::sharedGameManager()->houseBannerActive);
    EXPECT_EQ(host.events(), (std::vector<AnalyticsEvent>{{"Monetization", "Ad Requested", "START House Ads Banner Ad"}}));

    // The switch goes off between showing and hiding, which proves that a banner already on screen
    // can still be taken down after ads are disabled.
    ads.setShowAds(false);  // hiding does not ask the switch
    ads.NAS_HideBanner();
    EXPECT_FALSE(GameManager::sharedGameManager()->houseBannerActive);
    EXPECT_FALSE(banner->isVisible());
    GameManager::sharedGameManager()->inGameScene = false;
    EXPECT_TRUE(logged("Vorlo Ad Services | Ad Type: Banner | Method: Hide | Network: House Ads"));
}

// NAS_Initialize is left out on purpose. Even a failure report must leave the index at 0 while the
// switch is off, and nothing may reach the host or the log.
TEST_F(AdsTest, BannerOperationsWaitForTheSwitch) {
    VorloAdServiceX ads;  // zero-filled: switch off, no lists
    ads.bannerList = {8, -1};
    ads.NAS_InitBanner();
    ads.NAS_ShowBanner();
    ads.NAS_BannerFailedToLoad(8);
    EXPECT_EQ(ads.bannerIndex, 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(lines.empty());
}

// Which ids log and which reach a network, for each banner operation.
struct BannerNetworkCase {
    int id;
    const char* initCall;  // nullptr: nothing beyond the event
    const char* showCall;
    const char* hideCall;
    // Logging is kept apart from the host calls because the two do not go together: network 1 logs
    // all three operations and calls the host for none. Hide has its own flag since network 10
    // logs init and show but not hide.
    bool logsInitAndShow;
    bool logsHide;
};

class BannerPerNetwork : public AdsTest, public ::testing::WithParamInterface<BannerNetworkCase> {};

TEST_P(BannerPerNetwork, ReachesItsNetwork) {
    const BannerNetworkCase& c = GetParam();
    VorloAdServiceX ads;
    ads.NAS_Initialize();
    ads.bannerList = {c.id};
    const std::string name = VorloAdServiceX::getNetworkName(c.id);
    // Turns an expected call into the list adCalls() should return; nullptr becomes an empty list,
    // so a stray host call fails the case too.
    auto only = [](const char* call) {
        return call ? std::vector<std::string>{call} : std::vector<std::string>{};
    };

    // The records are not cleared before this first check, so it also shows that NAS_Initialize
    // makes no ad call of its own. The later steps clear them to see one operation at a time.
    ads.NAS_InitBanner();
    EXPECT_EQ(host.adCalls(), only(c.initCall)) << "init";
    EXPECT_EQ(logged("Vorlo Ad Services | Ad Type: Banner | Method: Init | Network: " + name), c.logsInitAndShow);
    clearRecords();
    ads.NAS_ShowBanner();
    EXPECT_EQ(host.adCalls(), only(c.showCall)) << "show";
    EXPECT_EQ(logged("Vorlo Ad Services | Ad Type: Banner | Method: Show | Network: " + name), c.logsInitAndShow);
    clearRecords();
    ads.NAS_HideBanner();
    EXPECT_EQ(host.adCalls(), only(c.hideCall)) << "hide";
    EXPECT_EQ(logged("Vorlo Ad Services | Ad Type: Banner | Method: Hide | Network: " + name), c.logsHide);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, BannerPerNetwork,
    ::testing::Values(
        BannerNetworkCase{8, kAdMobShow, kAdMobShow, kAdMobHide, true, true},
        BannerNetworkCase{2, kLeadboltShow, kLeadboltShow, kLeadboltHide, true, true},
        // InMobi only starts on init; the test frame is 1024 pixels high.
        BannerNetworkCase{4, "IM_InitBanner(00000000000000000000000000000000,100000011)", nullptr, nullptr,
                          true, true},
        BannerNetworkCase{1, nullptr, nullptr, nullptr, true, true},
        BannerNetworkCase{10, nullptr, nullptr, nullptr, true, false},
        BannerNetworkCase{6, nullptr, nullptr, nullptr, false, false}),
    [](const ::testing::TestParamInfo<BannerNetworkCase>& info) {
        return "Network" + std::to_string(info.param.id);
    });

// The InMobi banner slot follows the height of the device's frame.
TEST_F(AdsTest, InMobiBannerSlotByFrameHeight) {
    // Heights come in pairs on both sides of each limit. 720 and above give the first slot, 468 to
    // 719 the second, 320 to 467 the third, and below 320 the host is not called: 719 gives
    // 100000012 while 720 gives 100000011.
    const std::pair<float, const char*> cases[] = {
        {1920, "100000011"}, {720, "100000011"}, {719, "100000012"}, {468, "100000012"},
        {467, "100000013"},  {320, "100000013"}, {319, nullptr},     {0, nullptr},
    };
    loom::GLView* view = loom::GLView::sharedOpenGLView();
    // The GL view is shared with other tests, so its size is saved and put back after the loop.
    // The check inside is an EXPECT, which lets the loop run on to that restore when a height
    // fails.
    const loom::Size saved = view->getFrameSize();
    VorloAdServiceX ads;
    for (const auto& c : cases) {
        host.calls.clear();
        view->setFrameSize(600, c.first);
        // The service was never initialised here, so this call does not depend on the ad switch as
        // NAS_InitBanner does.
        ads.NAS_IM_InitBanner();
        const std::vector<std::string> expected =
            c.second ? std::vector<std::string>{std::string("IM_InitBanner(00000000000000000000000000000000,") +
                                                c.second + ")"}
                     : std::vector<std::string>{};
        EXPECT_EQ(host.adCalls(), expected) << "frame height " << c.first;
    }
    view->setFrameSize(saved.width, saved.height);
}

}  // namespace
