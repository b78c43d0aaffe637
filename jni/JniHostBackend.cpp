#include "JniHostBackend.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"
#include "host/JniSignature.h"

namespace {

bool clearException(JNIEnv* env) { return loom::JniHelper::clearException(env); }

}  // namespace

JniHostBackend& JniHostBackend::shared() {
    static JniHostBackend backend;
    return backend;
}

HostResult JniHostBackend::callStatic(const char* classPath, const char* method, const char* signature,
                                      const HostArgs& args) {
    JniSignature sig;
    if (!JniSignature::parse(signature, sig) || !sig.accepts(args)) {
        loom::log("host call %s.%s%s: arguments do not fit the signature", classPath, method, signature);
        return HostResult::missing();
    }
    const std::string& params = sig.params;
    const char returnType = sig.returnType;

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
        jclass c = info.classID;
        jmethodID m = info.methodID;
        long long number = 0;
        jobject object = nullptr;
        // The call must match the method's return type exactly.
        switch (returnType) {
        case 'V': env->CallStaticVoidMethodA(c, m, argv); break;
        case 'Z': number = env->CallStaticBooleanMethodA(c, m, argv) != JNI_FALSE ? 1 : 0; break;
        case 'B': number = env->CallStaticByteMethodA(c, m, argv); break;
        case 'C': number = env->CallStaticCharMethodA(c, m, argv); break;
        case 'S': number = env->CallStaticShortMethodA(c, m, argv); break;
        case 'I': number = env->CallStaticIntMethodA(c, m, argv); break;
        case 'J': number = env->CallStaticLongMethodA(c, m, argv); break;
        case 'F': number = static_cast<long long>(env->CallStaticFloatMethodA(c, m, argv)); break;
        case 'D': number = static_cast<long long>(env->CallStaticDoubleMethodA(c, m, argv)); break;
        default: object = env->CallStaticObjectMethodA(c, m, argv); break;  // objects and arrays
        }
        if (clearException(env)) {
            loom::log("host call %s.%s threw; cleared", classPath, method);
            number = 0;
        }
        result.intValue = static_cast<int>(number);
        result.boolValue = number != 0;
        if (object) {
            if (sig.returnsString) result.text = loom::JniHelper::jstring2string(env, static_cast<jstring>(object));
            env->DeleteLocalRef(object);
        }
    }

    for (jstring s : strings) env->DeleteLocalRef(s);
    env->DeleteLocalRef(info.classID);
    return result;
}
