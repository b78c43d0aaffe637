/*
 * Reduces a JNI signature to one letter per parameter plus a return type, then compares argument
 * lists with those letters. parse walks the text once, with readType consuming one type at a time;
 * accepts relies on a parse that returned true.
 */
#include "host/JniSignature.h"

#include <cstring>
#include <string>

namespace {

// strchr also matches the terminating zero, so the end of the text must be excluded first.
bool isPrimitive(char c) { return c != '\0' && std::strchr("ZBCSIJFD", c) != nullptr; }

// Reads one field type at p; returns the character after it, or nullptr.
const char* readType(const char* p, char& kind) {
    // The first character decides the kind, so "[I" and "[[J" both yield '['. The element type is
    // still read, which makes a lone "[" fail.
    kind = *p;
    while (*p == '[') ++p;
    if (*p == 'L') {
        const char* end = std::strchr(p, ';');
        if (!end || end == p + 1) return nullptr;
        p = end;
    } else if (!isPrimitive(*p)) {
        return nullptr;
    }
    if (kind != '[' && kind != 'L') kind = *p;
    return p + 1;
}

// No argument type maps to '[', so a signature with an array parameter is never accepted.
bool fits(const HostArg& arg, char kind) {
    switch (arg.type) {
    case HostArg::Type::Int: return kind == 'I' || kind == 'S' || kind == 'B' || kind == 'C';
    case HostArg::Type::Bool: return kind == 'Z';
    case HostArg::Type::Long: return kind == 'J';
    case HostArg::Type::Float: return kind == 'F';
    case HostArg::Type::Double: return kind == 'D';
    case HostArg::Type::String: return kind == 'L';
    }
    return false;
}

}  // namespace

// "(Ljava/lang/String;I)V" gives params "LI" and returnType 'V'. 'V' is handled apart from
// readType, which refuses it, so void cannot appear as a parameter.
bool JniSignature::parse(const char* signature, JniSignature& out) {
    out = JniSignature();
    if (!signature || *signature != '(') return false;
    const char* p = signature + 1;
    while (*p && *p != ')') {
        char kind = 0;
        p = readType(p, kind);
        if (!p) return false;
        out.params.push_back(kind);
    }
    // The loop also stops at the end of the text; this tells a closed list from one cut short.
    if (*p != ')') return false;
    ++p;
    if (*p == 'V') {
        out.returnType = 'V';
        ++p;
    } else {
        const char* start = p;
        p = readType(p, out.returnType);
        if (!p) return false;
        out.returnsString = std::string(start, p) == "Ljava/lang/String;";
    }
    // Anything left after the return type, as in "()VI", makes the signature malformed.
    return *p == '\0';
}

bool JniSignature::accepts(const HostArgs& args) const {
    if (args.size() != params.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!fits(args[i], params[i])) return false;
    return true;
}
