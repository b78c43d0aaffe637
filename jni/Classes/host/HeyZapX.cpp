/*
 * Passes each call with its arguments unchanged to the matching JNI function; nothing is stored or
 * checked on the way.
 */
#include "host/HeyZapX.h"

#include "host/AdsHandlerJNI.h"

void HeyZapX::HZ_InitInterstitial(const char* tag, int publisherId) {
    HZ_InitInterstitialJNI(tag, publisherId);
}

void HeyZapX::HZ_ShowInterstitial(const char* tag) {
    HZ_ShowInterstitialJNI(tag);
}

void HeyZapX::HZ_InitIncentiveAd() {
    HZ_InitIncentiveAdJNI();
}

void HeyZapX::HZ_ShowIncentiveAd() {
    HZ_ShowIncentiveAdJNI();
}
