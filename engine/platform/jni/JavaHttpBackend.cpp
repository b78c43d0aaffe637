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

const JavaMethod JavaHttpBackend::kMethods[] = {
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
    std::unique_ptr<JavaHttpBackend> b(new JavaHttpBackend());
    if (!b->java_.bind(kClass, kMethods, std::size(kMethods))) return nullptr;
    return b;
}

JavaHttpBackend::~JavaHttpBackend() = default;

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
    const jint id = env->CallStaticIntMethod(java_.cls(), method(kStart), url.get(), headers.get(),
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
        const jint id = env->CallStaticIntMethod(java_.cls(), method(kNextFinished));
        if (JniHelper::clearException(env) || id == 0) return;
        auto it = running_.find(id);
        if (it == running_.end()) continue;
        HttpTransfer* t = it->second.first;
        Finished finished = std::move(it->second.second);
        running_.erase(it);

        t->answered = env->CallStaticBooleanMethod(java_.cls(), method(kAnswered), id) == JNI_TRUE;
        JniHelper::clearException(env);
        t->tooLarge = env->CallStaticBooleanMethod(java_.cls(), method(kTooLarge), id) == JNI_TRUE;
        JniHelper::clearException(env);
        t->code = env->CallStaticIntMethod(java_.cls(), method(kCode), id);
        JniHelper::clearException(env);
        ScopedLocalRef<jstring> location(env, static_cast<jstring>(env->CallStaticObjectMethod(java_.cls(), method(kLocation), id)));
        JniHelper::clearException(env);
        t->location = JniHelper::jstring2string(env, location.get());
        ScopedLocalRef<jstring> error(env, static_cast<jstring>(env->CallStaticObjectMethod(java_.cls(), method(kError), id)));
        JniHelper::clearException(env);
        t->error = JniHelper::jstring2string(env, error.get());
        if (t->answered) {
            ScopedLocalRef<jbyteArray> body(env, static_cast<jbyteArray>(env->CallStaticObjectMethod(java_.cls(), method(kBody), id)));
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
        env->CallStaticVoidMethod(java_.cls(), method(kForget), id);
        JniHelper::clearException(env);
        if (!t->answered && t->error.empty()) t->error = "transfer failed";
        finished();
    }
}

}  // namespace loom
