#include "app/GameManager.h"

#include "app/AccountSettings.h"
#include "app/DataProvider.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/base/Log.h"
#include "server/VorloGRPServer.h"
#include "engine/services/SettingsStore.h"

namespace {
const char* const kAfterFirstSessionKey = "isAfterFirstSession";
}

GameManager* GameManager::sharedGameManager() {
    static GameManager* instance = nullptr;  // never released
    if (!instance) {
        instance = new GameManager();
        instance->init();
    }
    return instance;
}

GameManager::~GameManager() {
    for (BackStrip* strip : backStrips) strip->release();
    for (FaceStrip* strip : faceStrips) strip->release();
}

bool GameManager::init() {
    publisherBrand = 2;
    screenOrientation = 1;
    houseIconsBannerPosition = 1;
    houseBannerActive = false;
    inGameScene = false;
    serverStartPending = false;
    afterFirstSession = false;
    sceneStatus[0] = 0;
    sceneStatus[1] = 1;
    sceneStatus[2] = 1;
    sceneStatus[3] = 1;
    completedScenes = 0;
    grpServer = nullptr;
    getData();
    return true;
}

void GameManager::getData() {
    std::vector<FaceStrip*> faces = DataProvider::getFrontStripData();
    std::vector<BackStrip*> backs = DataProvider::getBackStripData();
    for (FaceStrip* strip : faces) strip->retain();
    for (BackStrip* strip : backs) strip->retain();
    for (FaceStrip* strip : faceStrips) strip->release();
    for (BackStrip* strip : backStrips) strip->release();
    faceStrips = faces;
    backStrips = backs;
}

bool GameManager::checkAfterFisrtSession() {
    afterFirstSession = false;
    loom::SettingsStore& store = settingsStore ? *settingsStore : loom::SettingsStore::shared();
    if (store.getBoolForKey(kAfterFirstSessionKey, false)) {
        afterFirstSession = true;
    } else {
        store.setBoolForKey(kAfterFirstSessionKey, true);
        store.flush();
    }
    return afterFirstSession;
}

void GameManager::onSceneCompleted() {
    const int next = completedScenes + 1;
    // Only the first three completions open something: index 0 is open from
    // the start and there is no fifth body part.
    if (next < 4) sceneStatus[next] = 0;
    completedScenes = next;
}

// ------------------------------------------------------------------ Server configuration

void GameManager::initiateVorloGRPSDK() {
    if (!serverStartPending) return;
    loom::log("SDK::TEST::initiateVorloGRPSDK()");
    // Cleared before the call: a cached document answers at once, and a
    // delegate call that came back here must not start a second request.
    serverStartPending = false;
    grpServer = VorloGRPServer::instance();
    grpServer->setAdDelegate(this);
    grpServer->gameImplementationAPI(AccountSettings::kGameImplementationKey, "", "");
}

void GameManager::onAdMediationResponse(loom::Dictionary* /*placements*/) {
    // The ad service keeps its built-in lists.
    loom::log("SDK::Ad Mediation Dictionary Received");
}

void GameManager::onCrossPromoResponse(loom::Array* games, bool superCrossPromoMode) {
    loom::log("GRPSDK::Delegate Received");
    loom::log("GRPSDK::SuperCrossPromo Value : %s", superCrossPromoMode ? "True" : "False");
    if (games) CrossPromoX::sharedCrossPromoX()->CPX_setGamesItemsOnResponse(games);
}
