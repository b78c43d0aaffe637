// JniHostBackend: the host seam answered by the Java VM that loaded us.
// Each call looks the static method up, converts the arguments, calls, reads
// the result, clears any Java exception and deletes every local reference.
#pragma once

#include <jni.h>

#include "host/HostBackend.h"

class JniHostBackend : public HostBackend {
public:
    static JniHostBackend& shared();

    HostResult callStatic(const char* classPath, const char* method, const char* signature,
                          const HostArgs& args) override;
};
