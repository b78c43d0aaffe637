// Calls into the Java class org.loom.chartboost.ChartboostBridge, which
// wraps the Chartboost SDK on the host side. Its static methods:
//
//     startSession(String appId, String appSignature)  (Ljava/lang/String;Ljava/lang/String;)V
//     cacheInterstitial(String location)               (Ljava/lang/String;)V
//     showInterstitial(String location)                (Ljava/lang/String;)V
//     cacheMoreApps()                                  ()V
//     showMoreApps()                                   ()V
#pragma once

extern "C" {

void CB_startSessionJNI(const char* appId, const char* appSignature);
void CB_cacheInterstitialJNI(const char* location);
void CB_showInterstitialJNI(const char* location);
void CB_cacheMoreAppsJNI();
void CB_showMoreAppsJNI();

}  // extern "C"
