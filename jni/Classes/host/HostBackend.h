// HostBackend: what answers the game's calls into the host. One backend is
// chosen at start: the Java VM (set by JNI_OnLoad) or the desktop host.
#pragma once

#include "host/HostCall.h"

class HostBackend {
public:
    virtual ~HostBackend() = default;

    // Calls the static method `method` with JNI signature `signature` of the
    // host class `classPath` ("com/vorloapps/AdNetworks/AdsHandler"). The
    // return type is the part of the signature after ')'. A class, method or
    // signature the host does not have is answered with HostResult::missing().
    virtual HostResult callStatic(const char* classPath, const char* method,
                                  const char* signature, const HostArgs& args) = 0;
};
