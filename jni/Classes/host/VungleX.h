// VungleX: Vungle video ads in the host.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class VungleX : public loom::Ref {
public:
    static void initialize(const char* appId);
    static void playVideoAd();
    static void playIncentivizedVungleAd();
};
