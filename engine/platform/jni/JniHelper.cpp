#include "engine/platform/jni/JniHelper.h"

#include <pthread.h>

#include <atomic>
#include <vector>

#include "engine/base/Log.h"

namespace loom {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};
pthread_key_t g_detachKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

// Runs when a thread that we attached ends: a thread must not die attached.
void detachAtExit(void*) {
    if (JavaVM* vm = g_vm.load()) vm->DetachCurrentThread();
}

void makeKey() { pthread_key_create(&g_detachKey, detachAtExit); }

// OpenJDK's jni.h declares AttachCurrentThread(void**, void*), Android's
// (JNIEnv**, void*); deducing the parameter compiles against either.
template <typename EnvOut>
jint attachWith(jint (JavaVM::*attach)(EnvOut*, void*), JavaVM* vm, JNIEnv** env) {
    return (vm->*attach)(reinterpret_cast<EnvOut*>(env), nullptr);
}

bool lookup(JniMethodInfo& info, const char* classPath, const char* methodName, const char* signature,
            bool isStatic) {
    info = JniMethodInfo();
    if (!classPath || !methodName || !signature) return false;
    JNIEnv* env = JniHelper::getEnv();
    if (!env) {
        log("JNI: no environment for %s.%s", classPath, methodName);
        return false;
    }
    jclass cls = env->FindClass(classPath);
    if (JniHelper::clearException(env) || !cls) {
        if (cls) env->DeleteLocalRef(cls);
        log("JNI: class %s not found", classPath);
        return false;
    }
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                            : env->GetMethodID(cls, methodName, signature);
    if (JniHelper::clearException(env) || !id) {
        env->DeleteLocalRef(cls);
        log("JNI: method %s.%s%s not found", classPath, methodName, signature);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = id;
    return true;
}

// ---------------------------------------------------------------------------
// UTF-8 <-> UTF-16
// ---------------------------------------------------------------------------

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

std::vector<jchar> toUtf16(const std::string& s) {
    std::vector<jchar> out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        uint32_t cp = kReplacement;
        const unsigned char c = p[i];
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n) {
            ++i;  // stray or cut-off byte
        } else {
            cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
            bool ok = true;
            for (std::size_t k = 1; k < len; ++k) {
                if ((p[i + k] & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (p[i + k] & 0x3F);
            }
            const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                cp = kReplacement;
                ++i;
            } else {
                i += len;
            }
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(cp));
        }
    }
    return out;
}

std::string fromUtf16(const jchar* s, jsize n) {
    std::string out;
    out.reserve(static_cast<std::size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;  // unpaired surrogate
        }
        appendUtf8(out, cp);
    }
    return out;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    pthread_once(&g_keyOnce, makeKey);
    g_vm.store(vm);
}

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) {
        log("JNI: GetEnv failed (%d)", static_cast<int>(rc));
        return nullptr;
    }
    if (attachWith(&JavaVM::AttachCurrentThread, vm, &env) != JNI_OK) {
        log("JNI: could not attach the thread");
        return nullptr;
    }
    pthread_once(&g_keyOnce, makeKey);
    pthread_setspecific(g_detachKey, env);  // non-null: the destructor runs
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature) {
    return lookup(info, classPath, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                              const char* signature) {
    return lookup(info, classPath, methodName, signature, false);
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::string JniHelper::takeException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return "";
    ScopedLocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    std::string what = "a Java exception";
    if (!thrown) return what;
    ScopedLocalRef<jclass> cls(env, env->GetObjectClass(thrown.get()));
    jmethodID toString = cls ? env->GetMethodID(cls.get(), "toString", "()Ljava/lang/String;") : nullptr;
    if (clearException(env) || !toString) return what;
    ScopedLocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
    if (clearException(env) || !text) return what;  // toString itself threw
    return jstring2string(env, text.get());
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring str) {
    if (!env || !str) return "";
    const jsize n = env->GetStringLength(str);
    if (clearException(env)) return "";
    const jchar* chars = env->GetStringChars(str, nullptr);
    if (clearException(env) || !chars) return "";
    std::string out = fromUtf16(chars, n);
    env->ReleaseStringChars(str, chars);
    return out;
}

jstring JniHelper::string2jstring(JNIEnv* env, const std::string& str) {
    if (!env) return nullptr;
    const std::vector<jchar> units = toUtf16(str);
    const jchar none = 0;
    jstring s = env->NewString(units.empty() ? &none : units.data(), static_cast<jsize>(units.size()));
    if (clearException(env)) return nullptr;
    return s;
}

}  // namespace loom
