// Native side of org.loom.test.JniProbe: checks of the engine's JNI layer
// from inside a real JVM.
#include <jni.h>

#include <sstream>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"

using loom::JniHelper;
using loom::JniMethodInfo;
using loom::ScopedLocalRef;

namespace {

const char kProbe[] = "org/loom/test/JniProbe";

class Checks {
public:
    void expect(bool ok, const std::string& what) {
        if (!ok) out_ << what << "\n";
    }
    std::string text() const { return out_.str(); }

private:
    std::ostringstream out_;
};

void lookups(JNIEnv* env, Checks& c, const char* where) {
    const std::string w = std::string(where) + ": ";
    JniMethodInfo m;
    c.expect(JniHelper::getStaticMethodInfo(m, kProbe, "answer", "(I)I"), w + "existing method not found");
    if (m.methodID) {
        c.expect(m.env == env, w + "lookup handed out another thread's env");
        const jint r = env->CallStaticIntMethod(m.classID, m.methodID, 41);
        c.expect(!JniHelper::clearException(env) && r == 42, w + "calling the found method failed");
        env->DeleteLocalRef(m.classID);
    }

    struct Missing {
        const char* cls;
        const char* name;
        const char* sig;
        const char* what;
    } missing[] = {
        {kProbe, "nope", "()V", "missing method"},
        {kProbe, "answer", "(J)J", "existing name, other signature"},
        {kProbe, "echo", "(I)I", "another method's name"},
        {"org/loom/test/Nope", "answer", "(I)I", "missing class"},
        {"org.loom.test.JniProbe", "answer", "(I)I", "dotted class path"},
        {nullptr, "answer", "(I)I", "no class path"},
    };
    for (const Missing& x : missing) {
        JniMethodInfo none;
        const bool found = JniHelper::getStaticMethodInfo(none, x.cls, x.name, x.sig);
        c.expect(!found, w + x.what + ": reported as found");
        c.expect(!env->ExceptionCheck(), w + x.what + ": exception left pending");
        c.expect(none.classID == nullptr && none.methodID == nullptr, w + x.what + ": info not cleared");
    }

    JniMethodInfo inst;
    c.expect(JniHelper::getMethodInfo(inst, "java/lang/Object", "hashCode", "()I"), w + "instance method not found");
    if (inst.classID) env->DeleteLocalRef(inst.classID);

    // A method that throws: the caller clears what it raised.
    JniMethodInfo thrower;
    if (JniHelper::getStaticMethodInfo(thrower, kProbe, "fail", "()V")) {
        env->CallStaticVoidMethod(thrower.classID, thrower.methodID);
        c.expect(JniHelper::clearException(env), w + "the thrown exception was not seen");
        c.expect(!env->ExceptionCheck(), w + "exception still pending after clearing");
        env->DeleteLocalRef(thrower.classID);
    } else {
        c.expect(false, w + "fail() not found");
    }

    // Far more local references than a native frame may hold: each lookup
    // and each scoped reference must give its own back (-Xcheck:jni warns).
    for (int i = 0; i < 200; ++i) {
        JniMethodInfo again;
        if (JniHelper::getStaticMethodInfo(again, kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;")) {
            ScopedLocalRef<jclass> cls(env, again.classID);
            ScopedLocalRef<jstring> arg(env, JniHelper::string2jstring(env, "x"));
            ScopedLocalRef<jobject> back(env, env->CallStaticObjectMethod(cls.get(), again.methodID, arg.get()));
            c.expect(!JniHelper::clearException(env), w + "echo threw");
            if (i == 0) {
                c.expect(JniHelper::jstring2string(env, static_cast<jstring>(back.get())) == "x",
                         w + "echo answered something else");
            }
        }
    }
}

// A scoped reference must really let go: once it is gone, nothing in this
// native frame keeps the object alive, so the collector can take it.
void scopedReferenceLetsGo(JNIEnv* env, Checks& c) {
    JniMethodInfo fresh, collected;
    if (!JniHelper::getStaticMethodInfo(fresh, kProbe, "fresh", "()Ljava/lang/Object;") ||
        !JniHelper::getStaticMethodInfo(collected, kProbe, "collected", "()Z")) {
        c.expect(false, "fresh()/collected() not found");
        return;
    }
    ScopedLocalRef<jclass> a(env, fresh.classID), b(env, collected.classID);
    {
        ScopedLocalRef<jobject> obj(env, env->CallStaticObjectMethod(a.get(), fresh.methodID));
        c.expect(!JniHelper::clearException(env) && obj, "fresh() failed");
    }
    const jboolean gone = env->CallStaticBooleanMethod(b.get(), collected.methodID);
    c.expect(!JniHelper::clearException(env) && gone, "a scoped local reference was not deleted");

    ScopedLocalRef<jobject> kept(env, env->CallStaticObjectMethod(a.get(), fresh.methodID));
    c.expect(!JniHelper::clearException(env) && kept, "fresh() failed");
    const jboolean taken = env->CallStaticBooleanMethod(b.get(), collected.methodID);
    c.expect(!JniHelper::clearException(env) && !taken, "the collected() check cannot see a live reference");
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    loom::setLogToStderr(false);  // lookups that fail on purpose log a line
    JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT jstring JNICALL Java_org_loom_test_JniProbe_runChecks(JNIEnv* env, jclass) {
    Checks c;
    c.expect(JniHelper::getJavaVM() != nullptr, "no VM kept from JNI_OnLoad");
    c.expect(JniHelper::getEnv() == env, "getEnv is not this thread's env");
    lookups(env, c, "java thread");
    c.expect(JniHelper::jstring2string(env, nullptr).empty(), "null jstring did not read as empty");
    scopedReferenceLetsGo(env, c);

    // A native thread is attached on first use and detached when it ends
    // (else the JVM would wait for it forever at exit).
    std::string fromNative;
    std::thread t([&] {
        JNIEnv* own = JniHelper::getEnv();
        if (!own) {
            fromNative = "native thread: no env\n";
            return;
        }
        Checks nc;
        nc.expect(own != env, "native thread: shares the Java thread's env");
        nc.expect(JniHelper::getEnv() == own, "native thread: a second getEnv attached again");
        lookups(own, nc, "native thread");
        fromNative = nc.text();
    });
    t.join();
    return JniHelper::string2jstring(env, c.text() + fromNative);
}

JNIEXPORT jstring JNICALL Java_org_loom_test_JniProbe_roundTrip(JNIEnv* env, jclass, jstring s) {
    const std::string text = JniHelper::jstring2string(env, s);
    return JniHelper::string2jstring(env, text);
}

}  // extern "C"
