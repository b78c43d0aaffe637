#include "host/AppNextX.h"

#include "host/AdsHandlerJNI.h"

void AppNextX::AN_initInterstial() {
    AN_initInterstialJNI();
}

void AppNextX::AN_presentInterstial() {
    AN_presentInterstialJNI();
}
