// LeadboltX: Leadbolt banner, push and app-wall ads in the host.
// Static operations forward to their ...JNI functions; the shared instance
// holds nothing and exists for callers that want an object.
#pragma once

#include "engine/base/Ref.h"

class LeadboltX : public loom::Ref {
public:
    static LeadboltX* sharedLeadboltX();

    static void startAds(const char* sectionId);
    static void hideBannerAds();
    static void startNotificationAds(const char* sectionId);
    static void startAppWallAds(const char* sectionId);
};
