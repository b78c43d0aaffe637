// VorloReachabilityX: The host's network state: 2 means reachable, anything else (0 without a host) does not.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class VorloReachabilityX : public loom::Ref {
public:
    static int ReturnNetworkStatus();
};
