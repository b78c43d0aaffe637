// ChartboostX: our client for the Chartboost SDK living in the host. The ad
// service drives it through the shared instance:
//
//     ChartboostX* cb = ChartboostX::sharedChartboostX();
//     cb->setAppId(id);  cb->setAppSignature(sig);  cb->startSession();
//     cb->cacheInterstitial("cb_rev_loop");  ...  cb->showInterstitial("cb_rev_loop");
//     cb->cacheMoreApps();  ...  cb->showMoreApps();
//
// Calls go to the Java bridge class org.loom.chartboost.ChartboostBridge
// (see ChartboostBridgeJNI.h). No delegate: the host reports nothing back.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class ChartboostX : public loom::Ref {
public:
    static ChartboostX* sharedChartboostX();

    void setAppId(const char* appId);
    void setAppSignature(const char* appSignature);
    // Sends the id and signature set so far to the host and opens a session.
    void startSession();

    void cacheInterstitial(const char* location);
    void showInterstitial(const char* location);
    void cacheMoreApps();
    void showMoreApps();

    const std::string& appId() const { return appId_; }
    const std::string& appSignature() const { return appSignature_; }

private:
    ChartboostX() = default;

    std::string appId_;
    std::string appSignature_;
};
