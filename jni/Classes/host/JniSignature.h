// JniSignature: the parameter and return types of a JNI method signature,
// so a call can be checked against its arguments before it reaches a VM
// (a mismatch there would crash the process rather than fail).
//
//     JniSignature sig;
//     if (JniSignature::parse("(Ljava/lang/String;I)V", sig) && sig.accepts(args)) ...
#pragma once

#include <string>

#include "host/HostCall.h"

struct JniSignature {
    // One letter per parameter: a primitive's own letter (Z B C S I J F D),
    // 'L' for any object, '[' for any array.
    std::string params;
    // 'V', a primitive letter, 'L' or '['.
    char returnType = 0;
    // The result is a java.lang.String.
    bool returnsString = false;

    // False for a malformed signature; `out` is then unspecified.
    static bool parse(const char* signature, JniSignature& out);
    // Whether the arguments fit the parameters one for one (texts for
    // String parameters, ints for I/S/B/C, bools for Z, longs for J, ...).
    bool accepts(const HostArgs& args) const;
};
