// The calls into the host's bridge class, one exported (unmangled) function
// per facade operation. The class path, method names and JNI signatures live
// only in AdsHandlerJNI.cpp; game code calls the facades (GoogleAnalyticsX,
// AdMobX, ...) rather than these.
#pragma once

#include <cstdint>

extern "C" {

// Analytics
void GA_initServicesJNI(const char* propertyId);
void GA_sendScreenMeasurementJNI(const char* screenName);
void GA_sendEventJNI(const char* category, const char* action, const char* label);

// AdMob
void AM_initBannerJNI(const char* adUnitId);
void AM_hideBannerJNI();
void AM_presentInterstialJNI();

// Heyzap
void HZ_InitInterstitialJNI(const char* tag, int publisherId);
void HZ_ShowInterstitialJNI(const char* tag);
void HZ_InitIncentiveAdJNI();
void HZ_ShowIncentiveAdJNI();

// InMobi
void IM_initBanenrJNI(const char* appId, int64_t size);
void IM_initInterstitialJNI(const char* appId, int64_t slot);

// Leadbolt
void startAdsJNI(const char* sectionId);
void hideBannerAdsJNI();
void startNotificationAdsJNI(const char* sectionId);
void startAppWallAdsJNI(const char* sectionId);

// AdColony and Vungle both name their start "initialize"; the prefix keeps
// the exported symbols apart.
void adColonyInitializeJNI(const char* appId);
void vungleInitializeJNI(const char* appId);
void playVideoAdJNI();
void playIncentivizedVungleAdJNI();

// Airpush
void startAirpushAllAdsJNI();
void startAirpushSmartAdsJNI();

// AppNext
void AN_initInterstialJNI();
void AN_presentInterstialJNI();

// MobileCore
void MC_showStickeezJNI();
void MC_presentInterstialJNI();

// PlayHaven
void PH_InitalizeJNI(const char* placement);

// StartApp
void SA_initInterstialJNI();
void SA_presentInterstialJNI();

// Installed apps, notifications, network, rating, gallery
bool isApplicationInstalledJNI(const char* packageName);
void NN_setupLocalNotificationsJNI(const char* title, const char* message, int delaySeconds);
int ReturnNetworkStatusJNI();
void rateAppJNI(const char* argument);
void saveScreenshotToGalleryJNI(const char* name);

// The engine's Java activity opens store and web links.
void openURLJNI(const char* url);

// A message box as the host's own dialog (Android's presenter of the engine's box).
void showMessageBoxJNI(const char* title, const char* message);

}  // extern "C"
