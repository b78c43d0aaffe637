#include "host/ChartboostBridgeJNI.h"

#include "host/HostSeam.h"

namespace {
const char* const kBridge = "org/loom/chartboost/ChartboostBridge";
}

extern "C" {

void CB_startSessionJNI(const char* appId, const char* appSignature) {
    HostSeam::callStatic(kBridge, "startSession", "(Ljava/lang/String;Ljava/lang/String;)V",
                         {HostArg::ofString(appId), HostArg::ofString(appSignature)});
}

void CB_cacheInterstitialJNI(const char* location) {
    HostSeam::callStatic(kBridge, "cacheInterstitial", "(Ljava/lang/String;)V",
                         {HostArg::ofString(location)});
}

void CB_showInterstitialJNI(const char* location) {
    HostSeam::callStatic(kBridge, "showInterstitial", "(Ljava/lang/String;)V",
                         {HostArg::ofString(location)});
}

void CB_cacheMoreAppsJNI() { HostSeam::callStatic(kBridge, "cacheMoreApps", "()V"); }

void CB_showMoreAppsJNI() { HostSeam::callStatic(kBridge, "showMoreApps", "()V"); }

}  // extern "C"
