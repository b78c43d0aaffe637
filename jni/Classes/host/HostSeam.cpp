/*
 * Builds the tagged argument values and sends static calls to whichever backend is currently set.
 * The backend is one process-wide pointer, read afresh on each call, so a change takes effect from
 * the next call.
 */
#include "host/HostSeam.h"

namespace {
HostBackend* gBackend = nullptr;
}

HostArg HostArg::ofInt(int value) {
    HostArg a;
    a.type = Type::Int;
    a.intValue = value;
    return a;
}

HostArg HostArg::ofBool(bool value) {
    HostArg a;
    a.type = Type::Bool;
    a.intValue = value ? 1 : 0;
    return a;
}

HostArg HostArg::ofLong(int64_t value) {
    HostArg a;
    a.type = Type::Long;
    a.intValue = value;
    return a;
}

HostArg HostArg::ofFloat(float value) {
    HostArg a;
    a.type = Type::Float;
    a.realValue = value;
    return a;
}

HostArg HostArg::ofDouble(double value) {
    HostArg a;
    a.type = Type::Double;
    a.realValue = value;
    return a;
}

// Null sets isNull and leaves text empty, whereas "" leaves isNull false; a backend has to look at
// the flag, not at the text. The std::string overload never sets the flag.
HostArg HostArg::ofString(const char* value) {
    HostArg a;
    a.type = Type::String;
    if (value)
        a.text = value;
    else
        a.isNull = true;
    return a;
}

HostArg HostArg::ofString(const std::string& value) {
    HostArg a;
    a.type = Type::String;
    a.text = value;
    return a;
}

void HostSeam::setBackend(HostBackend* backend) { gBackend = backend; }

HostBackend* HostSeam::backend() { return gBackend; }

// A null name or signature gives the same missing result as having no backend, so callers cannot
// tell these cases apart. Whether the arguments match the signature is not examined here.
HostResult HostSeam::callStatic(const char* classPath, const char* method,
                                const char* signature, const HostArgs& args) {
    if (!gBackend || !classPath || !method || !signature) return HostResult::missing();
    return gBackend->callStatic(classPath, method, signature, args);
}
