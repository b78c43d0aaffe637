#include "host/PlayHavenX.h"

#include "host/AdsHandlerJNI.h"

void PlayHavenX::PH_Initalize(const char* token, const char* secret, const char* placement) {
    (void)token;  // the host holds its own credentials
    (void)secret;
    PH_InitalizeJNI(placement);
}
