#include "engine/platform/jni/JavaStaticMethods.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"

namespace loom {

JavaStaticMethods::~JavaStaticMethods() { unbind(); }

void JavaStaticMethods::unbind() {
    if (class_) {
        if (JNIEnv* env = JniHelper::getEnv()) env->DeleteGlobalRef(class_);
    }
    class_ = nullptr;
    ids_.clear();
}

bool JavaStaticMethods::bind(const char* classPath, const JavaMethod* table, std::size_t count) {
    unbind();
    JNIEnv* env = JniHelper::getEnv();
    if (!env || !classPath) return false;
    ScopedLocalRef<jclass> local(env, env->FindClass(classPath));
    if (JniHelper::clearException(env) || !local) {
        log("JNI: class %s not found", classPath);
        return false;
    }
    std::vector<jmethodID> ids(count);
    for (std::size_t i = 0; i < count; ++i) {
        ids[i] = env->GetStaticMethodID(local.get(), table[i].name, table[i].signature);
        if (JniHelper::clearException(env) || !ids[i]) {
            log("JNI: method %s.%s%s not found", classPath, table[i].name, table[i].signature);
            return false;
        }
    }
    class_ = static_cast<jclass>(env->NewGlobalRef(local.get()));
    if (!class_) return false;
    ids_ = std::move(ids);
    return true;
}

}  // namespace loom
