// MobileCoreX: MobileCore stickeez and interstitial in the host.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class MobileCoreX : public loom::Ref {
public:
    static void MC_showStickeez();
    static void MC_presentInterstial();
};
