#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ads/VorloAdServiceX.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StillBackdrop.h"
#include "engine/services/MessageBox.h"
#include "host/GoogleAnalyticsX.h"
#include "host/RateX.h"
#include "host/VorloNotificationsX.h"
#include "parental/ParentalExit.h"
#include "parental/VorloPrivacyPolicyX.h"
#include "rewards/DailyBonus.h"
#include "rewards/DailyBonusBoard.h"
#include "rewards/DailyBonusMessage.h"
#include "scenes/CharacterSelectionScene.h"
#include "app/ScreenFit.h"

using namespace loom;

namespace {

constexpr int kMainMenuZ = 0;
constexpr int kBoardZ = 3;
constexpr int kMessageZ = 103;
constexpr int kPrivacyPanelZ = 80;

}  // namespace

MainMenuScene* MainMenuScene::create() {
    MainMenuScene* layer = new MainMenuScene();
    return loom::finishCreate(layer, layer->init());
}

Scene* MainMenuScene::scene() { return sceneWithLayer(create()); }

MainMenuScene::~MainMenuScene() { releaseAndClear(privacyPanel); }

bool MainMenuScene::init() {
    if (!BaseScene::init()) return false;
    GameManager* game = GameManager::sharedGameManager();
    // The home screen is no play scene: no house icons banner here.
    game->inGameScene = false;
    setBackground("1_MainMenu/Background.png");
    // The home screen's pictures and the bonus board's pages take that
    // memory; the treatment chosen next makes its copy anew.
    StillBackdrop::keepCopyBetweenScenes(false);
    GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen");
    SoundManager::sharedSoundManager()->playBackgroundMusic();
    buildButtons();
    for (const std::string& picture : DailyBonusBoard::pictures()) boardPictures.add(picture);

    const std::string bonusText = DailyBonus::dailyLoginBouns()->checkDailyBonus();
    if (!bonusText.empty()) {
        scheduleReminder();
        mainMenu->setEnabled(false);
        const Size win = Director::sharedDirector()->winSize();
        DailyBonusMessage* message = DailyBonusMessage::create(
            this, bonusText, loom_callfuncO_selector(MainMenuScene::enableButtons));
        message->ignoreAnchorPointForPosition(false);
        const float fit = ScreenFit::panelScale(message);
        if (fit < 1.0f) message->setScale(fit);
        message->setPosition(Point(0.5f * win.width, 0.5f * win.height));
        addChild(message, kMessageZ);
    } else if (!game->checkAfterFisrtSession()) {
        scheduleReminder();
    }
    return true;
}

void MainMenuScene::buildButtons() {
    const Size win = Director::sharedDirector()->winSize();
    // Sizes below are what the buttons take on screen.

    MenuItemImage* play = imageButton("1_MainMenu/play-button.png", this,
                                      loom_menu_selector(MainMenuScene::playButtonCallback));
    play->setPosition(Point(0.25f * win.width, 0.4f * win.height));
    runBreathing(play);

    MenuItemImage* moreFun = imageButton("1_MainMenu/more-fun-button.png", this,
                                         loom_menu_selector(MainMenuScene::morefunButtonCallback));
    // The three buttons on the right share one scale; `fit` below is theirs.
    const float fit = buttonScale(moreFun);
    moreFun->setPosition(
        Point(0.5f * win.width + 0.6f * fit * moreFun->getContentSize().width, 0.45f * win.height));

    MenuItemImage* dailyBonus = imageButton("1_MainMenu/button_dailybonus.png", this,
                                            loom_menu_selector(MainMenuScene::dailyBonusButtonCallback));
    dailyBonus->setPosition(Point(moreFun->getPositionX(),
                                  moreFun->getPositionY() - 1.3f * fit * dailyBonus->getContentSize().height));

    // One empty row, as high as the newsletter picture, between the daily
    // bonus and the feedback buttons; the picture is only measured.
    const float gap = Sprite::create("1_MainMenu/news-letter.png")->getContentSize().height;
    MenuItemImage* feedback = imageButton("1_MainMenu/feedback-button.png", this,
                                          loom_menu_selector(MainMenuScene::feedbackButtonCallback));
    feedback->setPosition(Point(dailyBonus->getPositionX(), dailyBonus->getPositionY() - 1.3f * fit * gap -
                                                                1.3f * fit * feedback->getContentSize().height));
    if (fit != 1.0f) {
        for (MenuItemImage* item : {moreFun, dailyBonus, feedback}) item->setScale(fit);
    }

    // The parents' corner, on the floor at the lower left, out of the way
    // of the child's buttons (and inside the window, however large).
    parentsButton = imageButton("1_MainMenu/for-parents.png", this,
                                loom_menu_selector(MainMenuScene::parentsButtonCallback));
    const float parents = buttonScale(parentsButton);
    const Size corner = parentsButton->getContentSize();
    parentsButton->setPosition(Point(std::max(0.16f * win.width, 0.5f * parents * corner.width + 0.02f * win.width),
                                     std::max(0.07f * win.height, 0.5f * parents * corner.height + 0.01f * win.height)));
    if (parents != 1.0f) parentsButton->setScale(parents);

    mainMenu = Menu::create(play, dailyBonus, moreFun, feedback, parentsButton);
    mainMenu->setPosition(Point(0, 0));
    addChild(mainMenu, kMainMenuZ);
}

void MainMenuScene::scheduleReminder() {
    VorloNotificationsX::NN_setupLocalNotifications(kReminderTitle, kReminderMessage, kReminderDelaySeconds);
}

void MainMenuScene::enableButtons(Ref*) {
    if (mainMenu) mainMenu->setEnabled(true);
}

void MainMenuScene::playButtonCallback(Ref*) {
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopAllEffects();
    fadeToNewScene(&CharacterSelectionScene::scene);
    sound->playButtonClick();
}

void MainMenuScene::morefunButtonCallback(Ref*) {
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "More Fun");
    SoundManager::sharedSoundManager()->playButtonClick();
    removeHeldPanel();
    VorloAdServiceX* ads = VorloAdServiceX::sharedVorloAdServiceX();
    if (ads->NAS_checkNetworkAvailability()) {
        ParentalExit::request([] { VorloAdServiceX::sharedVorloAdServiceX()->NAS_CB_ShowMoreApps(); });
    } else {
        MessageBox::show("Network not Reacheable!", "Try More Apps Later");
    }
}

void MainMenuScene::dailyBonusButtonCallback(Ref*) {
    removeHeldPanel();
    const Size win = Director::sharedDirector()->winSize();
    DailyBonusBoard* board =
        DailyBonusBoard::create(this, loom_callfuncO_selector(MainMenuScene::enableButtons));
    if (!board) return;
    mainMenu->setEnabled(false);
    // A locked strip on it answers as it does in the picker.
    board->onLockedTap = [this](BaseItem* item) { showPlayDailyBonusMessage(item); };
    board->ignoreAnchorPointForPosition(false);
    board->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    // Grows from half its size to its full size, the fit of narrow frames.
    const float fit = ScreenFit::panelScale(board);
    board->setScale(0.5f * fit);
    addChild(board, kBoardZ);
    board->runAction(EaseElasticOut::create(ScaleTo::create(0.75f, fit), 0.5f));
    SoundManager::sharedSoundManager()->playButtonClick();
}

void MainMenuScene::feedbackButtonCallback(Ref*) {
    SoundManager::sharedSoundManager()->playButtonClick();
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "Feedback");
    ParentalExit::request([] { RateX::rateApp(""); });
}

void MainMenuScene::parentsButtonCallback(Ref*) {
    SoundManager::sharedSoundManager()->playButtonClick();
    // The gate lives in this scene; the layer is kept until the gate goes.
    retain();
    std::shared_ptr<MainMenuScene> self(this, [](MainMenuScene* layer) { layer->release(); });
    ParentalExit::request([self] { self->openPrivacyPanel(); });
}

void MainMenuScene::openPrivacyPanel() {
    removeHeldPanel();
    VorloPrivacyPolicyX* panel = VorloPrivacyPolicyX::create(this, nullptr);
    if (!panel) return;
    assignRetained(privacyPanel, panel);
    addChild(panel, kPrivacyPanelZ);
}

void MainMenuScene::removeHeldPanel() {
    if (!privacyPanel) return;
    privacyPanel->removeFromParent();
    releaseAndClear(privacyPanel);
}
