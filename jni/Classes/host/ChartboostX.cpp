#include "host/ChartboostX.h"

#include "host/ChartboostBridgeJNI.h"

ChartboostX* ChartboostX::sharedChartboostX() {
    static ChartboostX* instance = new ChartboostX();  // never released
    return instance;
}

void ChartboostX::setAppId(const char* appId) { appId_ = appId ? appId : ""; }

void ChartboostX::setAppSignature(const char* appSignature) {
    appSignature_ = appSignature ? appSignature : "";
}

void ChartboostX::startSession() { CB_startSessionJNI(appId_.c_str(), appSignature_.c_str()); }

void ChartboostX::cacheInterstitial(const char* location) { CB_cacheInterstitialJNI(location); }

void ChartboostX::showInterstitial(const char* location) { CB_showInterstitialJNI(location); }

void ChartboostX::cacheMoreApps() { CB_cacheMoreAppsJNI(); }

void ChartboostX::showMoreApps() { CB_showMoreAppsJNI(); }
