// GoogleAnalyticsX: Analytics in the host: start, screen names, events.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class GoogleAnalyticsX : public loom::Ref {
public:
    static void GA_initServices(const char* propertyId);
    static void GA_sendScreenMeasurement(const char* screenName);
    static void GA_sendEvent(const char* category, const char* action, const char* label);
};
