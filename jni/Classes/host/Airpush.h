// Airpush: Airpush in the host.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class Airpush : public loom::Ref {
public:
    static void startAirpushAllAds();
    static void startAirpushSmartAds();
};
