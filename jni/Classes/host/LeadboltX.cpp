/*
 * Forwards ad requests to the JNI functions without touching the shared instance, which is created
 * on the first request for it.
 */
#include "host/LeadboltX.h"

#include "host/AdsHandlerJNI.h"

LeadboltX* LeadboltX::sharedLeadboltX() {
    static LeadboltX* instance = new LeadboltX();  // never released
    return instance;
}

void LeadboltX::startAds(const char* sectionId) { startAdsJNI(sectionId); }

void LeadboltX::hideBannerAds() { hideBannerAdsJNI(); }

void LeadboltX::startNotificationAds(const char* sectionId) { startNotificationAdsJNI(sectionId); }

void LeadboltX::startAppWallAds(const char* sectionId) { startAppWallAdsJNI(sectionId); }
