// The launch handler on a 1080 x 1920 frame, with a recording host and the
// director stepping frames without drawing; then the lifecycle handlers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../host/RecordingHost.h"
#include "app/GameApp.h"
#include "app/GameManager.h"
#include "app/RendererEntry.h"
#include "app/SoundManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/NotificationCenter.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "rewards/DailyBonus.h"
#include "scenes/MainMenuScene.h"

namespace {

// One launch per process, as on a device.
class Launch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/silkora-launch-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        ASSERT_NE(dir, nullptr);
        writable = dir;
        loom::FileUtils::shared().setResourceRoot(SILKORA_SOURCE_DIR);
        loom::FileUtils::shared().setWritablePath(std::string(dir) + "/");
        host = new RecordingHost();
        loom::Director::sharedDirector()->setDrawingEnabled(false);
        loom::GLView::sharedOpenGLView()->setFrameSize(1080, 1920);
        RendererEntry::surfaceCreated(1080, 1920);
        app = RendererEntry::application();
        ASSERT_NE(app, nullptr);
        loom::Director::sharedDirector()->mainLoop(1.0f / 60.0f);
    }

    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(writable, ignored);
    }

    static int indexOf(const std::string& method, const std::string& firstText = "") {
        for (std::size_t i = 0; i < host->calls.size(); ++i) {
            const RecordedCall& c = host->calls[i];
            if (c.method != method) continue;
            if (!firstText.empty() && (c.args.empty() || c.args[0].text != firstText)) continue;
            return static_cast<int>(i);
        }
        return -1;
    }

    static RecordingHost* host;
    static GameApp* app;
    static std::string writable;
};

std::string Launch::writable;

RecordingHost* Launch::host = nullptr;
GameApp* Launch::app = nullptr;

TEST_F(Launch, ConfiguresTheDirectorForTheFrame) {
    loom::Director* d = loom::Director::sharedDirector();
    EXPECT_EQ(loom::FileUtils::shared().resourceDirectory(), "Images");
    EXPECT_EQ(d->openGLView(), loom::GLView::sharedOpenGLView());
    EXPECT_FLOAT_EQ(d->contentScaleFactor(), 1024.0f / 1920.0f);
    EXPECT_EQ(d->winSize().width, 1080);
    EXPECT_EQ(d->winSize().height, 1920);
    EXPECT_DOUBLE_EQ(d->animationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(d->isDisplayStats());
    EXPECT_FALSE(d->isDepthTest());
    EXPECT_NE(dynamic_cast<MainMenuScene*>(d->runningScene()), nullptr);
}

TEST_F(Launch, BonusListInterleavesStripsThreeToSix) {
    const auto& items = DailyBonus::dailyLoginBouns()->getBonusItemsList();
    const std::vector<std::string> expected = {"BackStrip_3", "FaceStrip_3", "BackStrip_4", "FaceStrip_4",
                                               "BackStrip_5", "FaceStrip_5", "BackStrip_6", "FaceStrip_6"};
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->itemName, expected[i]);
    GameManager* gm = GameManager::sharedGameManager();
    EXPECT_EQ(items[0], gm->backStrips[2]);
    EXPECT_EQ(items[1], gm->faceStrips[2]);
}

TEST_F(Launch, HostCallsInLaunchOrder) {
    ASSERT_FALSE(host->calls.empty());
    EXPECT_EQ(host->calls[0].method, "GAStartServices");
    ASSERT_EQ(host->calls[0].args.size(), 1u);
    EXPECT_EQ(host->calls[0].args[0].text, "UA-00000000-00");

    const int home = indexOf("GASendScreenMeasure", "Home Screen");
    const int banner = indexOf("adMobInitializeBanner");
    const int cbCache = indexOf("cacheInterstitial", "cb_rev_loop");
    const int heyzap = indexOf("initHZInterstitial", "main_menu");
    const int moreApps = indexOf("cacheMoreApps");
    EXPECT_GT(home, 0);
    EXPECT_GT(banner, home);  // the main menu runs before the ad service starts
    EXPECT_GT(cbCache, banner);
    EXPECT_GT(heyzap, cbCache);
    EXPECT_GT(moreApps, heyzap);
    // The fresh writable folder makes this the first session: the reminder is set.
    EXPECT_GE(indexOf("NN_setupLocalNotifications", "Silkora"), 0);
}

TEST_F(Launch, ForegroundResumesMusicEvenWhenMuted) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    loom::AudioEngine& audio = loom::AudioEngine::shared();
    loom::Director* d = loom::Director::sharedDirector();
    sm->soundOn = false;
    sm->soundsOff();

    std::vector<std::string> ops;
    int id = audio.addObserver([&](const loom::AudioCall& c) { ops.push_back(c.op); });
    app->applicationDidEnterBackground();
    EXPECT_TRUE(d->isPaused());
    EXPECT_TRUE(audio.areEffectsPaused()) << "effects sound from a game off screen";
    app->applicationWillEnterForeground();
    EXPECT_FALSE(d->isPaused());
    audio.removeObserver(id);

    EXPECT_EQ(ops, (std::vector<std::string>{"pauseBackgroundMusic", "pauseAllEffects", "resumeBackgroundMusic",
                                             "resumeAllEffects"}));
    EXPECT_FALSE(audio.areEffectsPaused());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_FALSE(sm->soundOn);
    sm->soundOn = true;
    sm->soundsOn();
}

// Counts the foreground notifications it hears.
class ForegroundListener : public loom::Ref {
public:
    void heard(loom::Ref*) { ++count; }
    int count = 0;
};

TEST_F(Launch, ALaterSurfaceOnlyRestoresGraphics) {
    loom::HeadlessGLContext gl;  // the recreated context
    if (!gl.create(1080, 1920)) GTEST_SKIP() << gl.lastError();
    ForegroundListener listener;
    loom::NotificationCenter::shared().addObserver(
        &listener, static_cast<loom::SEL_CallFuncO>(&ForegroundListener::heard), "event_come_to_foreground",
        nullptr);
    loom::Director* d = loom::Director::sharedDirector();
    loom::Node* scene = d->runningScene();
    const std::size_t before = host->calls.size();

    RendererEntry::surfaceCreated(720, 1280);
    d->mainLoop(1.0f / 60.0f);

    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(RendererEntry::application(), app);
    EXPECT_EQ(d->runningScene(), scene);
    EXPECT_EQ(host->calls.size(), before);
    EXPECT_EQ(d->winSize().height, 1920);  // the frame is the launch's
    EXPECT_FLOAT_EQ(d->contentScaleFactor(), 1024.0f / 1920.0f);
    loom::NotificationCenter::shared().removeAllObservers(&listener);
    gl.destroy();
}

TEST_F(Launch, RunsOnlyOnce) {
    const std::size_t before = host->calls.size();
    loom::Node* scene = loom::Director::sharedDirector()->runningScene();
    app->run();
    EXPECT_EQ(host->calls.size(), before);
    EXPECT_EQ(loom::Director::sharedDirector()->runningScene(), scene);
}

}  // namespace
