// The native side's hold on the Java VM.
//
// JNI_OnLoad hands the VM over once (setJavaVM); any thread can then get its
// JNIEnv (a native thread is attached on first use and detached when it
// ends). Static methods are looked up by class path, name and signature:
//
//     loom::JniMethodInfo m;
//     if (loom::JniHelper::getStaticMethodInfo(m, "com/example/Bridge", "ping", "(Ljava/lang/String;)V")) {
//         loom::ScopedLocalRef<jstring> arg(m.env, loom::JniHelper::string2jstring(m.env, "hi"));
//         m.env->CallStaticVoidMethod(m.classID, m.methodID, arg.get());
//         loom::JniHelper::clearException(m.env);
//         m.env->DeleteLocalRef(m.classID);
//     }
//
// A failed lookup clears the Java exception it raised, logs one line and
// returns false, so callers can treat a missing host method as absent.
#pragma once

#include <jni.h>

#include <string>

namespace loom {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference the caller deletes
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread if needed;
    // null without a VM or when attaching fails.
    static JNIEnv* getEnv();

    // classPath uses slashes ("com/vorloapps/AdNetworks/AdsHandler").
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);
    static bool getMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                              const char* signature);

    // True if an exception was pending; it is cleared.
    static bool clearException(JNIEnv* env);
    // Clears a pending exception and says what it was (its toString(),
    // "java.lang.IllegalStateException: reason"); "" when none was pending.
    static std::string takeException(JNIEnv* env);

    // Full Unicode both ways (JNI's own UTF functions use a modified UTF-8
    // that garbles characters outside the BMP). Null gives "".
    static std::string jstring2string(JNIEnv* env, jstring str);
    // A new local reference, or null if the VM could not make one.
    static jstring string2jstring(JNIEnv* env, const std::string& str);
};

// Deletes the local reference when it goes out of scope.
template <typename T>
class ScopedLocalRef {
public:
    ScopedLocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~ScopedLocalRef() { reset(); }
    ScopedLocalRef(const ScopedLocalRef&) = delete;
    ScopedLocalRef& operator=(const ScopedLocalRef&) = delete;
    ScopedLocalRef(ScopedLocalRef&& other) noexcept : env_(other.env_), ref_(other.release()) {}

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    T release() {
        T r = ref_;
        ref_ = nullptr;
        return r;
    }
    void reset(T ref = nullptr) {
        if (ref_ && env_) env_->DeleteLocalRef(ref_);
        ref_ = ref;
    }

private:
    JNIEnv* env_;
    T ref_;
};

}  // namespace loom
