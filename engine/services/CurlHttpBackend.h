// The desktop's HttpBackend: libcurl on one worker thread, transfers one
// after another. TLS peers and host names are verified; no redirect is
// followed (the client decides).
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/services/HttpBackend.h"

namespace loom {

class CurlHttpBackend : public HttpBackend {
public:
    // Main thread, once: libcurl's global set-up is not thread-safe.
    CurlHttpBackend();
    ~CurlHttpBackend() override;

    void start(HttpTransfer* transfer, Finished finished) override;

private:
    void workerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<HttpTransfer*, Finished>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace loom
