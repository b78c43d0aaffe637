// GameManager: the process-wide game state. Other classes read and write its
// fields directly.
//
//     GameManager* gm = GameManager::sharedGameManager();
//     if (gm->sceneStatus[1] == 0) { ...legs open... }
//     gm->onSceneCompleted();
#pragma once

#include <vector>

#include "app/BackStrip.h"
#include "app/FaceStrip.h"
#include "engine/base/Ref.h"
#include "server/VorloServiceDelegate.h"

class VorloGRPServer;
namespace loom {
class SettingsStore;
}

class GameManager : public loom::Ref, public VorloServiceDelegate {
public:
    static GameManager* sharedGameManager();

    virtual bool init();
    // Loads both strip catalogues (face first, then back) and holds them.
    void getData();
    // False on the very first call on a device, true ever after.
    bool checkAfterFisrtSession();
    // Opens the next body part in the order arms, legs, back, face.
    void onSceneCompleted();

    // Starts the server configuration client once, and only while
    // serverStartPending is set (nothing in the game sets it).
    void initiateVorloGRPSDK();
    void onCrossPromoResponse(loom::Array* games, bool superCrossPromoMode) override;
    void onAdMediationResponse(loom::Dictionary* placements) override;

    int publisherBrand = 2;            // 1 = Vorlo Apps, 2 = Mimbly
    int screenOrientation = 1;         // 1 = portrait, 2 = landscape
    int houseIconsBannerPosition = 1;  // 1 = top edge, else bottom edge
    bool houseBannerActive = false;
    bool inGameScene = false;
    bool serverStartPending = false;
    bool afterFirstSession = false;
    int sceneStatus[4] = {0, 1, 1, 1};  // arms, legs, back, face: 0 = open
    int completedScenes = 0;
    // The bath was played to its end: the face, its last part, is finished.
    // In memory only, like the treatments' progress.
    bool bathDone = false;
    std::vector<BackStrip*> backStrips;  // retained
    std::vector<FaceStrip*> faceStrips;  // retained
    VorloGRPServer* grpServer = nullptr;  // the server client, not started in this game
    // Where the first-session flag lives; null means the shared store.
    loom::SettingsStore* settingsStore = nullptr;

    ~GameManager() override;

protected:
    GameManager() = default;
};
