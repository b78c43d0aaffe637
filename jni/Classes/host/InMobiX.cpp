/*
 * Forwards both calls, widening long to int64_t because long is 32 bits on some platforms and 64
 * on others.
 */
#include "host/InMobiX.h"

#include "host/AdsHandlerJNI.h"

void InMobiX::IM_initBanenr(const char* appId, long size) {
    IM_initBanenrJNI(appId, static_cast<int64_t>(size));
}

void InMobiX::IM_initInterstitial(const char* appId, long slot) {
    IM_initInterstitialJNI(appId, static_cast<int64_t>(slot));
}
