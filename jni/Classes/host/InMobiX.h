// InMobiX: InMobi banner and interstitial in the host.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class InMobiX : public loom::Ref {
public:
    static void IM_initBanenr(const char* appId, long size);
    static void IM_initInterstitial(const char* appId, long slot);
};
