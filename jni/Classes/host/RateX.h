// RateX: The host's rating dialog.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class RateX : public loom::Ref {
public:
    static void rateApp(const char* argument);
};
