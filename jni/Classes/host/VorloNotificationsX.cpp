/*
 * Forwards the texts and the delay unchanged; no range check happens here.
 */
#include "host/VorloNotificationsX.h"

#include "host/AdsHandlerJNI.h"

void VorloNotificationsX::NN_setupLocalNotifications(const char* title, const char* message, int delaySeconds) {
    NN_setupLocalNotificationsJNI(title, message, delaySeconds);
}
