// The command line contract and the desktop host's answers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "desktop/DesktopHost.h"
#include "desktop/Folders.h"
#include "desktop/RunOptions.h"

using namespace silkora::desktop;

TEST(CommandLine, AcceptsTheHeadlessOptions) {
    const auto r = parseCommandLine({"--headless", "--size", "1080x1920", "--script", "a.silk",
                                     "--events", "e.jsonl", "--shots", "shots", "--writable", "w",
                                     "--resources", "res", "--network", "1", "--installed",
                                     "com.a,com.b", "--clock-ms=1700000000000", "--dpi", "405"});
    ASSERT_TRUE(r.ok) << r.error;
    const RunOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.dpi, 405);
    EXPECT_EQ(o.script, "a.silk");
    EXPECT_EQ(o.events, "e.jsonl");
    EXPECT_EQ(o.shots, "shots");
    EXPECT_EQ(o.writable, "w");
    EXPECT_EQ(o.resources, "res");
    EXPECT_EQ(o.network, 1);
    EXPECT_EQ(o.installed, (std::vector<std::string>{"com.a", "com.b"}));
    ASSERT_TRUE(o.clockMs.has_value());
    EXPECT_EQ(*o.clockMs, 1700000000000LL);
}

TEST(CommandLine, DefaultsAreAWindowOf600By800) {
    const auto r = parseCommandLine({});
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 600);
    EXPECT_EQ(r.options.height, 800);
    EXPECT_EQ(r.options.dpi, 0);  // the frame's typical density
    EXPECT_EQ(r.options.network, 2);
    EXPECT_FALSE(r.options.clockMs.has_value());
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--size", "600"}, "--size"},
        {{"--size", "0x800"}, "--size"},
        {{"--size", "axb"}, "--size"},
        {{"--size"}, "--size"},
        {{"--dpi", "0"}, "--dpi"},
        {{"--dpi", "-132"}, "--dpi"},
        {{"--dpi", "400.5"}, "--dpi"},
        {{"--dpi"}, "--dpi"},
        {{"--headless", "--script"}, "--script"},
        {{"--headless", "--network", "two"}, "--network"},
        {{"--headless", "--clock-ms", "-1"}, "--clock-ms"},
        {{"--headless=yes"}, "--headless"},
        {{"--script", "a.silk"}, "--headless"},
    };
    for (const auto& c : cases) {
        const auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

namespace {

const char* const kBridge = "com/vorloapps/AdNetworks/AdsHandler";

}  // namespace

TEST(DesktopHost, AnswersQueriesFromItsSettingsAndRecordsEveryCall) {
    DesktopHost host({1, {"com.vorloapps.other"}, ""});
    std::vector<std::string> records;
    host.setRecorder([&](const JsonValue& r) { records.push_back(r.toString()); });

    struct Case {
        const char* klass;
        const char* method;
        const char* sig;
        HostArgs args;
        bool found;
        int64_t value;
        const char* record;
    } cases[] = {
        {kBridge, "NetworkIsPresent", "()I", {}, true, 1,
         "{\"class\":\"com/vorloapps/AdNetworks/AdsHandler\",\"method\":\"NetworkIsPresent\",\"sig\":\"()I\",\"args\":[]}"},
        {kBridge, "isApplicationInstalled", "(Ljava/lang/String;)Z", {HostArg::ofString("com.vorloapps.other")},
         true, 1, nullptr},
        {kBridge, "isApplicationInstalled", "(Ljava/lang/String;)Z", {HostArg::ofString("com.else")}, true, 0,
         nullptr},
        {kBridge, "initHZInterstitial", "(Ljava/lang/String;I)V",
         {HostArg::ofString("game_start"), HostArg::ofInt(12)}, true, 0,
         "{\"class\":\"com/vorloapps/AdNetworks/AdsHandler\",\"method\":\"initHZInterstitial\",\"sig\":\"(Ljava/lang/String;I)V\",\"args\":[\"game_start\",12]}"},
        // A mistyped signature or an unknown class is a missing method.
        {kBridge, "NetworkIsPresent", "()Z", {}, false, 0,
         "{\"class\":\"com/vorloapps/AdNetworks/AdsHandler\",\"method\":\"NetworkIsPresent\",\"sig\":\"()Z\",\"args\":[],\"missing\":true}"},
        {"com/other/Bridge", "GASendScreenMeasure", "(Ljava/lang/String;)V", {HostArg::ofString("x")}, false, 0,
         nullptr},
        {"org/loom/engine/LoomActivity", "openURL", "(Ljava/lang/String;)V",
         {HostArg::ofString(static_cast<const char*>(nullptr))}, true, 0,
         "{\"class\":\"org/loom/engine/LoomActivity\",\"method\":\"openURL\",\"sig\":\"(Ljava/lang/String;)V\",\"args\":[null]}"},
        {"org/loom/chartboost/ChartboostBridge", "showMoreApps", "()V", {}, true, 0, nullptr},
        // The app signature is a secret: the events never hold it.
        {"org/loom/chartboost/ChartboostBridge", "startSession", "(Ljava/lang/String;Ljava/lang/String;)V",
         {HostArg::ofString("0123456789abcdef01234567"), HostArg::ofString("0123456789abcdef0123456789abcdef01234567")},
         true, 0,
         "{\"class\":\"org/loom/chartboost/ChartboostBridge\",\"method\":\"startSession\",\"sig\":\"(Ljava/lang/String;Ljava/lang/String;)V\",\"args\":[\"0123456789abcdef01234567\",\"(hidden)\"]}"},
        {kBridge, "IM_InitBanner", "(Ljava/lang/String;J)V", {HostArg::ofString("id"), HostArg::ofLong(1LL << 40)},
         true, 0,
         "{\"class\":\"com/vorloapps/AdNetworks/AdsHandler\",\"method\":\"IM_InitBanner\",\"sig\":\"(Ljava/lang/String;J)V\",\"args\":[\"id\",1099511627776]}"},
    };
    for (const auto& c : cases) {
        records.clear();
        const HostResult a = host.callStatic(c.klass, c.method, c.sig, c.args);
        EXPECT_EQ(a.found, c.found) << c.method << c.sig;
        EXPECT_EQ(a.intValue + (a.boolValue ? 1 : 0), c.value) << c.method << c.sig;
        ASSERT_EQ(records.size(), 1u);
        if (c.record) {
            EXPECT_EQ(records[0], c.record);
        }
    }
}

TEST(DesktopHost, GallerySavesWaitForTheDrawnFrameAndNeverOverwrite) {
    // A folder of this run's own: pictures an earlier run left would be
    // names already taken.
    const std::string dir = makeTempFolder("silkora-gallery-");
    ASSERT_FALSE(dir.empty());
    DesktopHost host({2, {}, dir + "/nested"});
    std::vector<std::string> saved;
    host.setFrameSaver([&](const std::string& path) {
        std::ofstream(path) << "png";
        saved.push_back(path);
        return true;
    });
    const auto save = [&] {
        host.callStatic(kBridge, "saveScreenshotToGallery", "(Ljava/lang/String;)V", {HostArg::ofString("silkora")});
    };
    save();
    EXPECT_TRUE(saved.empty());  // not before the frame is drawn
    host.afterFrameDrawn();
    save();
    host.afterFrameDrawn();
    host.afterFrameDrawn();  // nothing pending: nothing saved
    EXPECT_EQ(saved, (std::vector<std::string>{dir + "/nested/silkora.png", dir + "/nested/silkora-2.png"}));
    EXPECT_EQ(host.lastSavedPicture(), dir + "/nested/silkora-2.png");
    removeTree(dir);
}

TEST(DesktopHost, PicturesFolderFollowsTheEnvironment) {
    setenv("XDG_PICTURES_DIR", "/tmp/pics-here", 1);
    EXPECT_EQ(DesktopHost::defaultPicturesDir(), "/tmp/pics-here");
    unsetenv("XDG_PICTURES_DIR");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(DesktopHost::defaultPicturesDir(), "/home/someone/Pictures");
}
