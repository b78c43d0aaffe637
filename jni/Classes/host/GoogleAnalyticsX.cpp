#include "host/GoogleAnalyticsX.h"

#include "host/AdsHandlerJNI.h"

void GoogleAnalyticsX::GA_initServices(const char* propertyId) {
    GA_initServicesJNI(propertyId);
}

void GoogleAnalyticsX::GA_sendScreenMeasurement(const char* screenName) {
    GA_sendScreenMeasurementJNI(screenName);
}

void GoogleAnalyticsX::GA_sendEvent(const char* category, const char* action, const char* label) {
    GA_sendEventJNI(category, action, label);
}
