/*
 * Forwards both calls without tracking whether initialisation came first.
 */
#include "host/StartAppX.h"

#include "host/AdsHandlerJNI.h"

void StartAppX::SA_initInterstial() {
    SA_initInterstialJNI();
}

void StartAppX::SA_presentInterstial() {
    SA_presentInterstialJNI();
}
