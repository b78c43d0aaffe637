/*
 * Asks the host on every call; no earlier answer is cached.
 */
#include "host/VorloReachabilityX.h"

#include "host/AdsHandlerJNI.h"

int VorloReachabilityX::ReturnNetworkStatus() {
    return ReturnNetworkStatusJNI();
}
