/*
 * Forwards each call directly and does not record whether initialize has run.
 */
#include "host/VungleX.h"

#include "host/AdsHandlerJNI.h"

void VungleX::initialize(const char* appId) {
    vungleInitializeJNI(appId);
}

void VungleX::playVideoAd() {
    playVideoAdJNI();
}

void VungleX::playIncentivizedVungleAd() {
    playIncentivizedVungleAdJNI();
}
