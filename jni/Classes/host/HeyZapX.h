// HeyZapX: Heyzap interstitials and rewarded video in the host.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class HeyZapX : public loom::Ref {
public:
    static void HZ_InitInterstitial(const char* tag, int publisherId);
    static void HZ_ShowInterstitial(const char* tag);
    static void HZ_InitIncentiveAd();
    static void HZ_ShowIncentiveAd();
};
