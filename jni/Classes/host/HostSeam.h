// HostSeam: the one way from game code to the host. Every ...JNI function
// goes through callStatic; with no backend set, every call is a silent miss
// (false / 0 results), which is how the game runs without a host.
#pragma once

#include "host/HostBackend.h"

class HostSeam {
public:
    // The backend is not owned; it must outlive its use. nullptr unsets it.
    static void setBackend(HostBackend* backend);
    static HostBackend* backend();

    static HostResult callStatic(const char* classPath, const char* method,
                                 const char* signature, const HostArgs& args = {});
};
