// VorloNotificationsX: Local notifications scheduled by the host.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class VorloNotificationsX : public loom::Ref {
public:
    static void NN_setupLocalNotifications(const char* title, const char* message, int delaySeconds);
};
