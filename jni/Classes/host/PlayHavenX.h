// PlayHavenX: PlayHaven interstitial in the host.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class PlayHavenX : public loom::Ref {
public:
    static void PH_Initalize(const char* token, const char* secret, const char* placement);
};
