// AppNextX: AppNext interstitial in the host.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class AppNextX : public loom::Ref {
public:
    static void AN_initInterstial();
    static void AN_presentInterstial();
};
