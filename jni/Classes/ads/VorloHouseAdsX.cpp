#include "ads/VorloHouseAdsX.h"

#include "ads/VorloHouseAdsBGX.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "parental/ExitLinks.h"
#include "parental/ParentalExit.h"
#include "app/ScreenFit.h"

using namespace loom;

VorloHouseAdsX* VorloHouseAdsX::sharedVorloHouseAdsX() {
    static VorloHouseAdsX* shared = [] {
        auto* ads = new VorloHouseAdsX();
        ads->init();
        return ads;
    }();
    return shared;
}

// ------------------------------------------------------------------ Banner

void VorloHouseAdsX::NHA_showHouseBannerAd() {
    if (!bannerMenu) {
        Director* director = Director::sharedDirector();
        const Size win = director->winSize();
        MenuItemImage* item =
            MenuItemImage::create(kBannerImage, kBannerImage, this, loom_menu_selector(VorloHouseAdsX::NHA_BannerClicked));
        const float fit = ScreenFit::panelScale(item->getContentSize().width);
        if (fit < 1.0f) item->setScale(fit);
        item->setPosition(Point(0.5f * win.width, win.height - 0.5f * fit * item->getContentSize().height));
        bannerMenu = Menu::create(item);
        bannerMenu->setPosition(Point(0, 0));
        bannerMenu->retain();
    }
    Director::sharedDirector()->setNotificationNode(this);
}

void VorloHouseAdsX::NHA_hideHouseBannerAd() {
    Director* director = Director::sharedDirector();
    // Only our own hold on the notification node: an open message box keeps its overlay.
    if (director->notificationNode() == this) director->setNotificationNode(nullptr);
    if (!bannerMenu) return;
    if (bannerMenu->getParent()) bannerMenu->removeFromParent();
    releaseAndClear(bannerMenu);
}

void VorloHouseAdsX::visit(const AffineTransform&) {
    if (!bannerMenu) return;
    Node* scene = Director::sharedDirector()->runningScene();
    if (!scene) return;
    // A banner left in a scene that has gone off the stage moves on too.
    if (bannerMenu->getParent() && !bannerMenu->isRunning()) bannerMenu->removeFromParentAndCleanup(false);
    if (!bannerMenu->getParent()) scene->addChild(bannerMenu);
}

// ------------------------------------------------------------------ Interstitial

bool VorloHouseAdsX::interstitialShown() const {
    return interstitialMenu && interstitialMenu->getParent() && interstitialMenu->isRunning();
}

void VorloHouseAdsX::NHA_showHouseInterstitialAd() {
    Director* director = Director::sharedDirector();
    Node* scene = director->runningScene();
    if (!scene || interstitialShown()) return;
    NHA_hideHouseInterstitialAd();  // what a scene change left behind
    const Size win = director->winSize();

    background = VorloHouseAdsBGX::create();
    background->retain();
    background->changeWidthAndHeight(win.width, win.height);
    background->setColor(Color3B{0, 0, 0});
    background->setOpacity(140);
    scene->addChild(background);

    MenuItemImage* picture = MenuItemImage::create(kInterstitialImage, kInterstitialImage, this,
                                                   loom_menu_selector(VorloHouseAdsX::NHA_InterstitialClicked));
    picture->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    const Size p = picture->getContentSize();
    const float fit = ScreenFit::panelScale(p.width);
    picture->setScaleX(1.0f * fit);
    picture->setScaleY(0.8f * fit);

    MenuItemImage* close =
        MenuItemImage::create(kCloseImage, kCloseImage, this, loom_menu_selector(VorloHouseAdsX::NHA_CrossClicked));
    const Size c = close->getContentSize();
    close->setPosition(Point(p.width - 0.6f * c.width, p.height - 0.6f * c.height));
    Menu* closeMenu = Menu::create(close);
    closeMenu->setPosition(Point(0, 0));
    picture->addChild(closeMenu);

    Sprite* badge = Sprite::create(kStoreBadgeImage);
    badge->setPosition(Point(1.85f * badge->getContentSize().width, 0.32f * p.height));
    picture->addChild(badge);

    interstitialMenu = Menu::create(picture);
    interstitialMenu->retain();
    interstitialMenu->setPosition(Point(0, win.height));
    scene->addChild(interstitialMenu, 1);
    interstitialMenu->runAction(EaseBackOut::create(MoveTo::create(1.0f, Point(0, 0))));
}

void VorloHouseAdsX::NHA_hideHouseInterstitialAd() {
    if (background) {
        background->unregisterTouches();
        background->removeFromParentAndCleanup(true);
        releaseAndClear(background);
    }
    if (interstitialMenu) {
        interstitialMenu->removeFromParentAndCleanup(true);
        releaseAndClear(interstitialMenu);
    }
}

// ------------------------------------------------------------------ Touches

// The store is a way out of the app: the parental gate comes first.
void VorloHouseAdsX::NHA_BannerClicked(Ref*) { askToGoToStore(); }

void VorloHouseAdsX::NHA_InterstitialClicked(Ref*) {
    // The interstitial goes at once, so the gate stands over the game
    // itself and a wrong answer or Cancel returns straight to it.
    NHA_hideHouseInterstitialAd();
    askToGoToStore();
}

void VorloHouseAdsX::askToGoToStore() {
    ParentalExit::request([] { sharedVorloHouseAdsX()->NHA_GotoStore(); });
}

void VorloHouseAdsX::NHA_CrossClicked(Ref*) { NHA_hideHouseInterstitialAd(); }

void VorloHouseAdsX::NHA_GotoStore() { ExitLinks::open(kStoreUrl); }
