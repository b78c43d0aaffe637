// Each facade operation reaches the host as the exact class, method and
// signature triple, with exactly the arguments the host expects.
#include <gtest/gtest.h>

#include <functional>

#include "RecordingHost.h"
#include "host/AdColonyX.h"
#include "host/AdMobX.h"
#include "host/Airpush.h"
#include "host/AppNextX.h"
#include "host/ChartboostX.h"
#include "host/GoogleAnalyticsX.h"
#include "host/HeyZapX.h"
#include "host/InMobiX.h"
#include "host/LeadboltX.h"
#include "host/MobileCoreX.h"
#include "host/PlayHavenX.h"
#include "host/RateX.h"
#include "host/ScreenshotX.h"
#include "host/StartAppX.h"
#include "host/VorloNotificationsX.h"
#include "host/VorloReachabilityX.h"
#include "host/VungleX.h"
#include "host/AdsHandlerJNI.h"

namespace {

// Class paths use slashes, the form in which JNI looks classes up. Nearly every row goes to this
// class; the kChartboost rows and openURL name another.
const char* const kHandler = "com/vorloapps/AdNetworks/AdsHandler";
const char* const kChartboost = "org/loom/chartboost/ChartboostBridge";

// An argument as it should arrive: 'S' text, 'I' int, 'J' long.
struct Expected {
    // Selects the field that counts: text for 'S', number for 'I' and 'J'. The switch in the test
    // has no default, so a row with any other letter would have its value compared with nothing.
    char type;
    std::string text;
    long long number;
};
Expected S(const char* t) { return {'S', t, 0}; }
Expected I(long long n) { return {'I', "", n}; }
Expected J(long long n) { return {'J', "", n}; }

// One facade call and the single host call it must cause. The signature and args describe the same
// parameters and have to change together: "(Ljava/lang/String;I)V" goes with one S and one I, in
// that order.
struct WireCase {
    const char* name;
    // Takes and returns nothing, so each lambda fixes its own arguments and drops any result.
    // ReturnNetworkStatus is therefore checked for its "()I" signature, not for the value it
    // returns.
    std::function<void()> call;
    const char* classPath;
    const char* method;
    const char* signature;
    std::vector<Expected> args;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing
// parameter instead of a dump of its bytes.
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

// Built on first use and kept for the whole run, so the suite instantiation and the no-host test
// read the same finished table, whichever asks first.
const std::vector<WireCase>& cases() {
    // The names are compared character by character, so odd spellings such as
    // "adMobPresentInterstaial" are part of the contract with the host and must not be corrected
    // on one side alone. Some facades take more than they pass on, and the rows pin that down:
    // AM_initBanner drops its 7, PH_Initalize sends only the last of its three texts, and
    // saveScreenshotToGallery leaves out 768 and 1024. Giving each parameter a different value
    // shows which one arrived.
    static const std::vector<WireCase> all = {
        {"GA_initServices", [] { GoogleAnalyticsX::GA_initServices("UA-12345678-01"); }, kHandler,
         "GAStartServices", "(Ljava/lang/String;)V", {S("UA-12345678-01")}},
        {"GA_sendScreenMeasurement", [] { GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen"); },
         kHandler, "GASendScreenMeasure", "(Ljava/lang/String;)V", {S("Home Screen")}},
        {"GA_sendEvent", [] { GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "More Fun"); }, kHandler,
         "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {S("Game_Play"), S("Button"), S("More Fun")}},
        {"AM_initBanner", [] { AdMobX::AM_initBanner("abc", 7); }, kHandler, "adMobInitializeBanner",
         "(Ljava/lang/String;)V", {S("abc")}},
        {"AM_hideBanner", [] { AdMobX::AM_hideBanner(); }, kHandler, "adMobHideBanner", "()V", {}},
        {"AM_presentInterstial", [] { AdMobX::AM_presentInterstial(); }, kHandler, "adMobPresentInterstaial",
         "()V", {}},
        {"HZ_InitInterstitial", [] { HeyZapX::HZ_InitInterstitial("main_menu", 123456789); }, kHandler,
         "initHZInterstitial", "(Ljava/lang/String;I)V", {S("main_menu"), I(123456789)}},
        {"HZ_ShowInterstitial", [] { HeyZapX::HZ_ShowInterstitial("main_menu"); }, kHandler,
         "showHZInterstitial", "(Ljava/lang/String;)V", {S("main_menu")}},
        {"HZ_InitIncentiveAd", [] { HeyZapX::HZ_InitIncentiveAd(); }, kHandler, "initHZIncentivizedAd", "()V",
         {}},
        {"HZ_ShowIncentiveAd", [] { HeyZapX::HZ_ShowIncentiveAd(); }, kHandler, "showHZIncentivizedAd", "()V",
         {}},
        {"IM_initBanenr", [] { InMobiX::IM_initBanenr("app", 987654321L); }, kHandler, "IM_InitBanner",
         "(Ljava/lang/String;J)V", {S("app"), J(987654321)}},
        {"IM_initInterstitial", [] { InMobiX::IM_initInterstitial("app", 5L); }, kHandler,
         "IM_InitInterstitial", "(Ljava/lang/String;J)V", {S("app"), J(5)}},
        {"startAds", [] { LeadboltX::startAds("111"); }, kHandler, "startLeadBoltServices",
         "(Ljava/lang/String;)V", {S("111")}},
        {"hideBannerAds", [] { LeadboltX::hideBannerAds(); }, kHandler, "hideLeadBoltBannerAd", "()V", {}},
        {"startNotificationAds", [] { LeadboltX::startNotificationAds("222"); }, kHandler,
         "startLeadBoltPushServices", "(Ljava/lang/String;)V", {S("222")}},
        {"startAppWallAds", [] { LeadboltX::startAppWallAds("333"); }, kHandler,
         "startLeadBoltAppWallServices", "(Ljava/lang/String;)V", {S("333")}},
        {"AdColony initialize", [] { AdColonyX::initialize("appid", "end_loop"); }, kHandler,
         "adcolonyInitialize", "(Ljava/lang/String;)V", {S("appid")}},
        {"startAirpushAllAds", [] { Airpush::startAirpushAllAds(); }, kHandler, "startAirPushAllAds", "()V", {}},
        {"startAirpushSmartAds", [] { Airpush::startAirpushSmartAds(); }, kHandler, "startAirPushSmartAds",
         "()V", {}},
        {"AN_initInterstial", [] { AppNextX::AN_initInterstial(); }, kHandler, "initAppNextInterstitial", "()V",
         {}},
        {"AN_presentInterstial", [] { AppNextX::AN_presentInterstial(); }, kHandler, "showAppNextInterstitial",
         "()V", {}},
        {"MC_showStickeez", [] { MobileCoreX::MC_showStickeez(); }, kHandler, "showMobileCoreStickeez", "()V",
         {}},
        {"MC_presentInterstial", [] { MobileCoreX::MC_presentInterstial(); }, kHandler,
         "showMobileCoreInterstitial", "()V", {}},
        {"PH_Initalize", [] { PlayHavenX::PH_Initalize("token", "secret", "main_menu"); }, kHandler,
         "initializePHInterstial", "(Ljava/lang/String;)V", {S("main_menu")}},
        {"SA_initInterstial", [] { StartAppX::SA_initInterstial(); }, kHandler, "initStartAppInterstitial",
         "()V", {}},
        {"SA_presentInterstial", [] { StartAppX::SA_presentInterstial(); }, kHandler,
         "showStartAppInterstitial", "()V", {}},
        {"Vungle initialize", [] { VungleX::initialize("vungle"); }, kHandler, "initializeVungle",
         "(Ljava/lang/String;)V", {S("vungle")}},
        {"playVideoAd", [] { VungleX::playVideoAd(); }, kHandler, "playVungleAd", "()V", {}},
        {"playIncentivizedVungleAd", [] { VungleX::playIncentivizedVungleAd(); }, kHandler,
         "playIncentivizedVungleAd", "()V", {}},
        {"NN_setupLocalNotifications",
         [] { VorloNotificationsX::NN_setupLocalNotifications("Silkora", "Collect your daily bonus NOW!", 86460); },
         kHandler, "NN_setupLocalNotifications", "(Ljava/lang/String;Ljava/lang/String;I)V",
         {S("Silkora"), S("Collect your daily bonus NOW!"), I(86460)}},
        {"ReturnNetworkStatus", [] { VorloReachabilityX::ReturnNetworkStatus(); }, kHandler, "NetworkIsPresent",
         "()I", {}},
        {"isApplicationInstalled", [] { isApplicationInstalledJNI("com.example.game"); }, kHandler,
         "isApplicationInstalled", "(Ljava/lang/String;)Z", {S("com.example.game")}},
        {"rateApp", [] { RateX::rateApp(""); }, kHandler, "rateApp", "(Ljava/lang/String;)V", {S("")}},
        {"saveScreenshotToGallery", [] { ScreenshotX::saveScreenshotToGallery("silkora", 768, 1024); }, kHandler,
         "saveScreenshotToGallery", "(Ljava/lang/String;)V", {S("silkora")}},
        {"openURL", [] { openURLJNI("market://details?id=x"); }, "org/loom/engine/LoomActivity", "openURL",
         "(Ljava/lang/String;)V", {S("market://details?id=x")}},
        {"CB startSession",
         [] {
             // The id and signature are stored on the shared object first and travel together when
             // the session starts. The setters must not reach the host themselves, or the test
             // would count more than one call. The two texts differ in length, 24 and 40
             // characters, so swapping them would be noticed.
             ChartboostX* cb = ChartboostX::sharedChartboostX();
             cb->setAppId("0123456789abcdef01234567");
             cb->setAppSignature("0123456789abcdef0123456789abcdef01234567");
             cb->startSession();
         },
         kChartboost, "startSession", "(Ljava/lang/String;Ljava/lang/String;)V",
         {S("0123456789abcdef01234567"), S("0123456789abcdef0123456789abcdef01234567")}},
        {"CB cacheInterstitial", [] { ChartboostX::sharedChartboostX()->cacheInterstitial("cb_rev_loop"); },
         kChartboost, "cacheInterstitial", "(Ljava/lang/String;)V", {S("cb_rev_loop")}},
        {"CB showInterstitial", [] { ChartboostX::sharedChartboostX()->showInterstitial("cb_rev_loop"); },
         kChartboost, "showInterstitial", "(Ljava/lang/String;)V", {S("cb_rev_loop")}},
        {"CB cacheMoreApps", [] { ChartboostX::sharedChartboostX()->cacheMoreApps(); }, kChartboost,
         "cacheMoreApps", "()V", {}},
        {"CB showMoreApps", [] { ChartboostX::sharedChartboostX()->showMoreApps(); }, kChartboost,
         "showMoreApps", "()V", {}},
    };
    return all;
}

// Holds no state of its own: the row comes from the parameter, and the recording host lives in the
// test body.
class FacadeWire : public ::testing::TestWithParam<WireCase> {};

TEST_P(FacadeWire, OneCallWithTheExactTripleAndArguments) {
    const WireCase& c = GetParam();
    // Must exist before the call, because constructing it installs it as the backend that records
    // what the facades send.
    RecordingHost host;
    c.call();
    // Exactly one: a facade that sends nothing, or makes an extra host call along the way, fails
    // here. It stops the test because calls[0] is read next.
    ASSERT_EQ(host.calls.size(), 1u);
    const RecordedCall& call = host.calls[0];
    EXPECT_EQ(call.classPath, c.classPath);
    EXPECT_EQ(call.method, c.method);
    EXPECT_EQ(call.signature, c.signature);
    // Also fatal, as the loop indexes both lists by the expected size and would run past the end
    // of a shorter one.
    ASSERT_EQ(call.args.size(), c.args.size());
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        // Adds the argument's index to a failure message, which would otherwise not tell which of
        // several texts was wrong.
        SCOPED_TRACE(i);
        const HostArg& got = call.args[i];
        switch (c.args[i].type) {
        case 'S':
            EXPECT_EQ(got.type, HostArg::Type::String);
            // A null text is marked by its own field, so it is ruled out before the contents are
            // compared.
            EXPECT_FALSE(got.isNull);
            EXPECT_EQ(got.text, c.args[i].text);
            break;
        case 'I':
            EXPECT_EQ(got.type, HostArg::Type::Int);
            EXPECT_EQ(got.intValue, c.args[i].number);
            break;
        case 'J':
            // The type needs its own check because ints and longs both arrive in intValue: J(5)
            // sent as an int would carry the right number under the wrong type, and so not fit the
            // J in the signature.
            EXPECT_EQ(got.type, HostArg::Type::Long);
            EXPECT_EQ(got.intValue, c.args[i].number);
            break;
        }
    }
}

TEST(FacadeWireNoHost, EveryOperationIsASilentNoOp) {
    // Takes away any backend, the state in which the facades run when there is no host to call.
    // Each operation must then return without crashing or throwing, including those with a result.
    HostSeam::setBackend(nullptr);
    for (const WireCase& c : cases()) c.call();
    RecordingHost host;  // installed only now: nothing above reached a backend
    EXPECT_TRUE(host.calls.empty());
}

// GoogleTest accepts only letters, digits and underscores in these names, so other characters
// become underscores: "CB startSession" turns into "CB_startSession". Row names must stay unique
// after this change, since two tests of one suite can't share a name.
INSTANTIATE_TEST_SUITE_P(Host, FacadeWire, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string n = info.param.name;
    // Works on the std::string copy, as the row's name is constant. The cast to unsigned char is
    // needed because isalnum is undefined for negative values, which a plain char can hold.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
