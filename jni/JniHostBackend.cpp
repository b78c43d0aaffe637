#include "JniHostBackend.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"

namespace {

// The parameter types of a JNI method signature, one letter each ('L' for
// any object, '[' for any array), and its return type; false if malformed.
bool parseSignature(const char* signature, std::string& params, char& returnType) {
    const char* p = signature;
    if (*p++ != '(') return false;
    while (*p && *p != ')') {
        const char kind = *p;
        while (*p == '[') ++p;
        if (*p == 'L') {
            while (*p && *p != ';') ++p;
            if (!*p) return false;
        } else if (!*p || std::string("ZBCSIJFD").find(*p) == std::string::npos) {
            return false;
        }
        params.push_back(kind == '[' ? '[' : (kind == 'L' ? 'L' : kind));
        ++p;
    }
    if (*p++ != ')') return false;
    returnType = *p;
    return returnType != '\0';
}

// Whether an argument can be passed for a parameter of the given kind.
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

bool clearException(JNIEnv* env) { return loom::JniHelper::clearException(env); }

}  // namespace

JniHostBackend& JniHostBackend::shared() {
    static JniHostBackend backend;
    return backend;
}

HostResult JniHostBackend::callStatic(const char* classPath, const char* method, const char* signature,
                                      const HostArgs& args) {
    std::string params;
    char returnType = 0;
    if (!parseSignature(signature, params, returnType) || params.size() != args.size()) {
        loom::log("host call %s.%s%s: arguments do not fit the signature", classPath, method, signature);
        return HostResult::missing();
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!fits(args[i], params[i])) {
            loom::log("host call %s.%s%s: argument %zu does not fit", classPath, method, signature, i + 1);
            return HostResult::missing();
        }
    }

    loom::JniMethodInfo info;
    if (!loom::JniHelper::getStaticMethodInfo(info, classPath, method, signature)) return HostResult::missing();
    JNIEnv* env = info.env;

    std::vector<jvalue> values(args.size());
    std::vector<jstring> strings;
    bool ok = true;
    for (std::size_t i = 0; i < args.size() && ok; ++i) {
        const HostArg& a = args[i];
        switch (params[i]) {
        case 'Z': values[i].z = a.intValue ? JNI_TRUE : JNI_FALSE; break;
        case 'B': values[i].b = static_cast<jbyte>(a.intValue); break;
        case 'C': values[i].c = static_cast<jchar>(a.intValue); break;
        case 'S': values[i].s = static_cast<jshort>(a.intValue); break;
        case 'I': values[i].i = static_cast<jint>(a.intValue); break;
        case 'J': values[i].j = static_cast<jlong>(a.intValue); break;
        case 'F': values[i].f = static_cast<jfloat>(a.realValue); break;
        case 'D': values[i].d = static_cast<jdouble>(a.realValue); break;
        case 'L':
            if (a.isNull) {
                values[i].l = nullptr;
            } else {
                jstring s = loom::JniHelper::string2jstring(env, a.text);
                if (!s) {
                    ok = false;
                } else {
                    strings.push_back(s);
                    values[i].l = s;
                }
            }
            break;
        default: ok = false; break;
        }
    }

    HostResult result;
    if (ok) {
        result.found = true;
        const jvalue* argv = values.empty() ? nullptr : values.data();
        switch (returnType) {
        case 'V':
            env->CallStaticVoidMethodA(info.classID, info.methodID, argv);
            break;
        case 'Z': {
            jboolean r = env->CallStaticBooleanMethodA(info.classID, info.methodID, argv);
            if (!clearException(env)) {
                result.boolValue = r != JNI_FALSE;
                result.intValue = result.boolValue ? 1 : 0;
            }
            break;
        }
        case 'I': {
            jint r = env->CallStaticIntMethodA(info.classID, info.methodID, argv);
            if (!clearException(env)) {
                result.intValue = r;
                result.boolValue = r != 0;
            }
            break;
        }
        case 'J': {
            jlong r = env->CallStaticLongMethodA(info.classID, info.methodID, argv);
            if (!clearException(env)) result.intValue = static_cast<int>(r);
            break;
        }
        case 'L': {
            jobject r = env->CallStaticObjectMethodA(info.classID, info.methodID, argv);
            if (!clearException(env) && r) {
                result.text = loom::JniHelper::jstring2string(env, static_cast<jstring>(r));
            }
            if (r) env->DeleteLocalRef(r);
            break;
        }
        default:
            env->CallStaticVoidMethodA(info.classID, info.methodID, argv);
            break;
        }
        if (clearException(env)) loom::log("host call %s.%s threw; cleared", classPath, method);
    }

    for (jstring s : strings) env->DeleteLocalRef(s);
    env->DeleteLocalRef(info.classID);
    return result;
}
