// A Java class and a table of its static methods, looked up once and then
// called from any thread. The class is kept as a global reference: a native
// or host thread's class loader may not see the app's classes.
//
//     const loom::JavaMethod kMethods[] = {{"start", "(Ljava/lang/String;)I"}, {"stop", "(I)V"}};
//     loom::JavaStaticMethods java;
//     if (java.bind("org/loom/engine/LoomHttp", kMethods, std::size(kMethods)))
//         env->CallStaticVoidMethod(java.cls(), java.id(1), 7);
//
// A missing class or method clears the Java exception the lookup raised,
// logs one line naming it and leaves the object unbound.
#pragma once

#include <jni.h>

#include <cstddef>
#include <vector>

namespace loom {

struct JavaMethod {
    const char* name;
    const char* signature;
};

class JavaStaticMethods {
public:
    JavaStaticMethods() = default;
    ~JavaStaticMethods();
    JavaStaticMethods(const JavaStaticMethods&) = delete;
    JavaStaticMethods& operator=(const JavaStaticMethods&) = delete;

    // True when the class and every method of the table were found.
    bool bind(const char* classPath, const JavaMethod* table, std::size_t count);
    bool bound() const { return class_ != nullptr; }

    jclass cls() const { return class_; }
    // The method of the table's entry `index`.
    jmethodID id(int index) const { return ids_[static_cast<std::size_t>(index)]; }

private:
    void unbind();

    jclass class_ = nullptr;  // a global reference
    std::vector<jmethodID> ids_;
};

}  // namespace loom
