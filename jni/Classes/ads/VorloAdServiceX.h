// VorloAdServiceX: the ad mediation service.
//
// For each placement ("game_start", "game_mid", "game_end",
// "game_incentive") it keeps a priority list of ad network ids, and one more
// list for the banner. It asks the host to load interstitials, collects the
// host's ready reports, and shows the ready ones in priority order when a
// screen asks. Banners fall through their list on failure and climb back
// when a better network reports a loaded banner.
//
//     VorloAdServiceX* ads = VorloAdServiceX::sharedVorloAdServiceX();
//     ads->NAS_Initialize();
//     ads->NAS_InitBanner();
//     ads->NAS_InitAllInterstitial("game_start");
//     ...
//     ads->NAS_ShowInterstitial("game_start");
//
// A plain object (not reference-counted), created on first use and never
// destroyed. Everything runs on the main thread; nothing is locked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ads/NetworkAdObj.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

class VorloGRPServer;

class VorloAdServiceX {
public:
    using NetworkList = std::vector<int>;
    using PlacementLists = std::map<std::string, NetworkList>;

    static VorloAdServiceX* sharedVorloAdServiceX();

    // ---- Configuration -----------------------------------------------------
    void NAS_Initialize();
    // Null: the built-in lists. Otherwise the server's ad placement
    // dictionary: a placement tag ("at_launch", "at_mid", "at_end") to a
    // loom::Array of NetworkAdObj in the server's order. Either way the
    // banner is initialised afterwards.
    void configureDictionary(loom::Dictionary* dictionary);
    void setShowAds(bool show);

    // ---- Interstitials -----------------------------------------------------
    void NAS_InitAllInterstitial(const char* placement);
    void NAS_InitInterstitial(const char* placement);
    void NAS_InterstitialReady(int networkId, const char* placement);
    void NAS_InterstitialFailedToLoad(int networkId, const char* placement);
    void NAS_ShowInterstitial(const char* placement);
    void NAS_ShowReadyInterstitial(const char* placement);

    // ---- Banners -----------------------------------------------------------
    void NAS_InitBanner();
    void NAS_ShowBanner();
    void NAS_HideBanner();
    void NAS_BannerLoaded(int networkId);
    void NAS_BannerFailedToLoad(int networkId);

    // ---- Host callbacks that are not about ads -----------------------------
    void NAS_RewardUser();
    void NAS_showNativeMessageBox(const char* title, const char* text);
    void NAS_signInStatus(int status);
    void NAS_checkApplicationInstalled(bool installed);
    bool NAS_isApplicationInstalled(const char* packageName);
    bool NAS_checkNetworkAvailability();

    // ---- Tables and list helpers -------------------------------------------
    static const char* getNetworkName(int networkId);
    static int IntegerValueforString(const char* name);
    static const char* NAS_getShowAdAtName(const char* placement);
    static bool isNetworkAvailable(int networkId, const NetworkList& list);
    static int indexOfNetworkInList(int networkId, const NetworkList& list);
    // Stable ascending sort of NetworkAdObj records by priority, in place;
    // returns the same array.
    static loom::Array* bubble_sort(loom::Array* records);

    // ---- Per-network operations --------------------------------------------
    // Chartboost
    void NAS_CB_Init();
    void NAS_CB_InitInterstitial(const char* placement);
    void NAS_CB_ShowInterstitial(const char* placement);
    void NAS_CB_InitMoreApps();
    void NAS_CB_ShowMoreApps();
    // Heyzap
    void NAS_HZ_InitInterstitial();
    void NAS_HZ_ShowInterstitial();
    void NAS_HZ_InitIncentiveAd();
    void NAS_HZ_ShowIncentiveAd();
    // AdMob
    void NAS_AM_InitInterstitial();
    void NAS_AM_ShowInterstitial();
    void NAS_AM_InitBanner();
    void NAS_AM_HideBanner();
    // Leadbolt
    void NAS_LB_InitBanner();
    void NAS_LB_HideBanner();
    void NAS_LB_StartNotificationAds();
    void NAS_LB_StartAppWallAds();
    void NAS_LB_InitInterstitial();
    void NAS_LB_ShowInterstitial();
    // InMobi
    void NAS_IM_InitBanner();
    void NAS_IM_InitInterstitial();
    void NAS_IM_ShowInterstitial();
    // PlayHaven
    void NAS_PH_InitInterstitial();
    void NAS_PH_ShowInterstitial();
    // AdColony
    void NAS_AC_Init();
    void NAS_AC_PlayVideoAd();
    // Vungle
    void NAS_VG_Init();
    void NAS_VG_PlayVideoAd();
    void NAS_VG_PlayIncentiveVideoAd();
    void NAS_VG_Stop();
    // Airpush
    void NAS_AP_StartAllAds();
    void NAS_AP_StartInterstitial();
    // StartApp
    void NAS_SA_InitInterstitial();
    void NAS_SA_ShowInterstitial();
    // AppNext
    void NAS_AN_InitInterstitial();
    void NAS_AN_ShowInterstitial();
    // MobileCore
    void NAS_MC_showStickeez();
    void NAS_MC_ShowInterstitial();
    // House ads
    void NAS_HA_ShowHouseAdBanner();
    void NAS_HA_ShowHouseAdInterstitial();
    void NAS_HA_HideHouseAdInterstitial();
    // Networks this game carries no SDK for: they do nothing.
    void NAS_iAd_Init();
    void NAS_AL_showInterstitial();
    void NAS_MG_StartInterstitial();
    void NAS_MG_StartBannerAds();
    void NAS_FR_InitInterstitial();
    void NAS_FR_ShowInterstitial();

    // ---- State (plain fields, read by tests and the runner's dump) ---------
    bool showAds = false;
    NetworkList bannerList;
    PlacementLists placementLists;
    PlacementLists readyLists;
    int bannerIndex = 0;

    // The network id currently in charge of the banner, -1 past the list.
    int currentBannerNetwork() const;
    // Super cross-promotion mode as the game state's server client reports
    // it; off while the game state holds no client.
    bool isSuperCrossPromoMode() const;

    // The game uses the shared instance; tests make their own.
    VorloAdServiceX() = default;
    VorloAdServiceX(const VorloAdServiceX&) = delete;
    VorloAdServiceX& operator=(const VorloAdServiceX&) = delete;
};
