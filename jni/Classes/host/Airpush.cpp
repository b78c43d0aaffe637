#include "host/Airpush.h"

#include "host/AdsHandlerJNI.h"

void Airpush::startAirpushAllAds() {
    startAirpushAllAdsJNI();
}

void Airpush::startAirpushSmartAds() {
    startAirpushSmartAdsJNI();
}
