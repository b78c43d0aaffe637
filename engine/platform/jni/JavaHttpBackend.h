// The HttpBackend of a host with a Java VM (Android): transfers run in the
// Java helper org.loom.engine.LoomHttp, on its background thread, and are
// collected on the main thread in poll(), so handlers run there as on the
// desktop. All JNI calls are made on the main thread.
//
//     if (auto java = loom::JavaHttpBackend::create())   // in JNI_OnLoad
//         loom::HttpClient::shared()->setBackend(std::move(java));
#pragma once

#include <jni.h>

#include <map>
#include <memory>
#include <utility>

#include "engine/platform/jni/JavaStaticMethods.h"
#include "engine/services/HttpBackend.h"

namespace loom {

class JavaHttpBackend : public HttpBackend {
public:
    // Null, with a log line, when the helper class or one of its methods is missing.
    static std::unique_ptr<JavaHttpBackend> create();
    ~JavaHttpBackend() override;

    void start(HttpTransfer* transfer, Finished finished) override;
    void poll() override;

    // The helper's static methods and their JNI signatures.
    static const char* const kClass;
    static const JavaMethod kMethods[];

private:
    JavaHttpBackend() = default;
    jmethodID method(int index) const { return java_.id(index); }

    JavaStaticMethods java_;
    std::map<jint, std::pair<HttpTransfer*, Finished>> running_;
};

}  // namespace loom
