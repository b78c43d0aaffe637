#include "engine/platform/jni/JavaHttpBackend.h"

#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"

namespace loom {

const char* const JavaHttpBackend::kClass = "org/loom/engine/LoomHttp";

namespace {
enum { kStart, kNextFinished, kAnswered, kTooLarge, kCode, kLocation, kBody, kError, kForget };
}

const JavaHttpBackend::Method JavaHttpBackend::kMethods[] = {
    {"start", "(Ljava/lang/String;[Ljava/lang/String;IIILjava/lang/String;)I"},
    {"nextFinished", "()I"},
    {"answered", "(I)Z"},
    {"tooLarge", "(I)Z"},
    {"code", "(I)I"},
    {"location", "(I)Ljava/lang/String;"},
    {"body", "(I)[B"},
    {"error", "(I)Ljava/lang/String;"},
    {"forget", "(I)V"},
};
static_assert(std::size(JavaHttpBackend::kMethods) == kForget + 1, "one entry per method");

std::unique_ptr<JavaHttpBackend> JavaHttpBackend::create() {
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return nullptr;
    jclass local = env->FindClass(kClass);
    if (JniHelper::clearException(env) || !local) return nullptr;
    std::unique_ptr<JavaHttpBackend> b(new JavaHttpBackend());
    for (int i = 0; i <= kForget; ++i) {
        b->ids_[i] = env->GetStaticMethodID(local, kMethods[i].name, kMethods[i].signature);
        if (JniHelper::clearException(env) || !b->ids_[i]) {
            log("JNI: method %s.%s%s not found", kClass, kMethods[i].name, kMethods[i].signature);
            env->DeleteLocalRef(local);
            return nullptr;
        }
    }
    // A global reference: later calls come from threads whose class loader
    // may not see the app's classes.
    b->class_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!b->class_) return nullptr;
    return b;
}

JavaHttpBackend::~JavaHttpBackend() {
    if (JNIEnv* env = JniHelper::getEnv(); env && class_) env->DeleteGlobalRef(class_);
}

void JavaHttpBackend::start(HttpTransfer* t, Finished finished) {
    JNIEnv* env = JniHelper::getEnv();
    auto fail = [&](const char* why) {
        JniHelper::clearException(env);
        t->error = why;
        finished();
    };
    if (!env) return fail("no Java environment");
    ScopedLocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    if (JniHelper::clearException(env) || !stringClass) return fail("no Java strings");
    ScopedLocalRef<jobjectArray> headers(
        env, env->NewObjectArray(static_cast<jsize>(t->headers.size()), stringClass.get(), nullptr));
    if (JniHelper::clearException(env) || !headers) return fail("out of Java memory");
    for (std::size_t i = 0; i < t->headers.size(); ++i) {
        ScopedLocalRef<jstring> h(env, JniHelper::string2jstring(env, t->headers[i]));
        env->SetObjectArrayElement(headers.get(), static_cast<jsize>(i), h.get());
        if (JniHelper::clearException(env)) return fail("out of Java memory");
    }
    ScopedLocalRef<jstring> url(env, JniHelper::string2jstring(env, t->url));
    ScopedLocalRef<jstring> ca(env, JniHelper::string2jstring(env, t->caInfo));
    const jint maxBytes = t->maxBytes > 0x7fffffff ? 0x7fffffff : static_cast<jint>(t->maxBytes);
    const jint id = env->CallStaticIntMethod(class_, method(kStart), url.get(), headers.get(),
                                             static_cast<jint>(t->connectTimeoutSeconds * 1000),
                                             static_cast<jint>(t->readTimeoutSeconds * 1000), maxBytes, ca.get());
    if (JniHelper::clearException(env) || id == 0) return fail("the Java helper refused the transfer");
    running_[id] = {t, std::move(finished)};
}

void JavaHttpBackend::poll() {
    if (running_.empty()) return;
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return;
    for (;;) {
        const jint id = env->CallStaticIntMethod(class_, method(kNextFinished));
        if (JniHelper::clearException(env) || id == 0) return;
        auto it = running_.find(id);
        if (it == running_.end()) continue;
        HttpTransfer* t = it->second.first;
        Finished finished = std::move(it->second.second);
        running_.erase(it);

        t->answered = env->CallStaticBooleanMethod(class_, method(kAnswered), id) == JNI_TRUE;
        JniHelper::clearException(env);
        t->tooLarge = env->CallStaticBooleanMethod(class_, method(kTooLarge), id) == JNI_TRUE;
        JniHelper::clearException(env);
        t->code = env->CallStaticIntMethod(class_, method(kCode), id);
        JniHelper::clearException(env);
        ScopedLocalRef<jstring> location(env, static_cast<jstring>(env->CallStaticObjectMethod(class_, method(kLocation), id)));
        JniHelper::clearException(env);
        t->location = JniHelper::jstring2string(env, location.get());
        ScopedLocalRef<jstring> error(env, static_cast<jstring>(env->CallStaticObjectMethod(class_, method(kError), id)));
        JniHelper::clearException(env);
        t->error = JniHelper::jstring2string(env, error.get());
        if (t->answered) {
            ScopedLocalRef<jbyteArray> body(env, static_cast<jbyteArray>(env->CallStaticObjectMethod(class_, method(kBody), id)));
            JniHelper::clearException(env);
            const jsize n = body ? env->GetArrayLength(body.get()) : 0;
            if (static_cast<std::size_t>(n) > t->maxBytes) {
                t->answered = false;
                t->tooLarge = true;  // the helper's cap, checked again
            } else if (n > 0) {
                t->body.resize(static_cast<std::size_t>(n));
                env->GetByteArrayRegion(body.get(), 0, n, reinterpret_cast<jbyte*>(t->body.data()));
                if (JniHelper::clearException(env)) {
                    t->answered = false;
                    t->error = "could not read the body";
                }
            }
        }
        env->CallStaticVoidMethod(class_, method(kForget), id);
        JniHelper::clearException(env);
        if (!t->answered && t->error.empty()) t->error = "transfer failed";
        finished();
    }
}

}  // namespace loom
