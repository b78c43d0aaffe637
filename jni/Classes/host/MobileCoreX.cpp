/*
 * Forwards both requests directly; no state is kept between them.
 */
#include "host/MobileCoreX.h"

#include "host/AdsHandlerJNI.h"

void MobileCoreX::MC_showStickeez() {
    MC_showStickeezJNI();
}

void MobileCoreX::MC_presentInterstial() {
    MC_presentInterstialJNI();
}
