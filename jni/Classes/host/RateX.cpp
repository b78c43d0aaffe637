/*
 * Hands the argument unchanged to the host's rating call.
 */
#include "host/RateX.h"

#include "host/AdsHandlerJNI.h"

void RateX::rateApp(const char* argument) {
    rateAppJNI(argument);
}
