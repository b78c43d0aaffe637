// StartAppX: StartApp interstitial in the host.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class StartAppX : public loom::Ref {
public:
    static void SA_initInterstial();
    static void SA_presentInterstial();
};
