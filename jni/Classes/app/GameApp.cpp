#include "app/GameApp.h"

#include "ads/VorloAdServiceX.h"
#include "app/AccountSettings.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/services/FileUtils.h"
#include "host/GoogleAnalyticsX.h"
#include "rewards/DailyBonus.h"
#include "scenes/MainMenuScene.h"
#include "server/FileOperation.h"

namespace {
// Art is authored for a 768 x 1024 portrait screen.
constexpr float kArtHeight = 1024.0f;
constexpr double kAnimationInterval = 1.0 / 60.0;
}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() = default;

bool GameApp::applicationDidFinishLaunching() {
    loom::FileUtils::shared().setResourceDirectory("Images");
    // What a kill in the middle of a cache or icon write left behind.
    FileOperation::removeLeftovers();

    loom::Director* director = loom::Director::sharedDirector();
    loom::GLView* view = loom::GLView::sharedOpenGLView();
    director->setOpenGLView(view);

    // No design resolution: the window is the frame in pixels, and pictures
    // are scaled so that 1024 art pixels fill the frame's height.
    const loom::Size frame = view->getFrameSize();
    director->setContentScaleFactor(kArtHeight / frame.height);

    director->setDisplayStats(false);
    director->setDepthTest(false);
    director->setAnimationInterval(kAnimationInterval);

    // Strips 3 to 6 of both catalogues, interleaved back and face, are the
    // daily bonus rewards; adding them re-applies the saved bonus progress.
    GameManager* game = GameManager::sharedGameManager();
    DailyBonus* bonus = DailyBonus::dailyLoginBouns();
    for (std::size_t i = 2; i < game->backStrips.size(); ++i) {
        bonus->addBonusItem(game->backStrips[i]);
        if (i < game->faceStrips.size()) bonus->addBonusItem(game->faceStrips[i]);
    }

    GoogleAnalyticsX::GA_initServices(AccountSettings::kAnalyticsPropertyId);

    director->runWithScene(MainMenuScene::create());

    VorloAdServiceX* ads = VorloAdServiceX::sharedVorloAdServiceX();
    ads->NAS_Initialize();
    ads->NAS_InitBanner();
    ads->NAS_InitAllInterstitial("game_start");
    ads->NAS_InitAllInterstitial("game_end");
    ads->NAS_CB_InitMoreApps();
    return true;
}

// Nothing sounds from a game that is not on screen: the music and every
// effect pause, and come back with it.
void GameApp::applicationDidEnterBackground() {
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->pauseBackgroundMusic();
    sound->pauseAllEffects();
    loom::Director::sharedDirector()->pause();
}

void GameApp::applicationWillEnterForeground() {
    loom::Director::sharedDirector()->resume();
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->resumeBackgroundMusic();
    sound->resumeAllEffects();
}
