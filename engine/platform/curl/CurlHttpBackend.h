// The desktop's HttpBackend: libcurl on a small pool of worker threads, so a
// slow transfer never holds back the others. Each transfer ends by its
// deadline (libcurl's whole-request time-out, connect and headers and body
// together), and a time-out is an error. TLS peers and host names are
// verified; no redirect is followed (the client decides).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/HttpBackend.h"

namespace loom {

class CurlHttpBackend : public HttpBackend {
public:
    // Main thread, once: libcurl's global set-up is not thread-safe.
    CurlHttpBackend();
    ~CurlHttpBackend() override;

    void start(HttpTransfer* transfer, Finished finished) override;

    // Transfers that run at the same time; more wait their turn.
    static constexpr std::size_t kWorkers = 4;

private:
    void workerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<HttpTransfer*, Finished>> queue_;
    bool stopping_ = false;
    std::size_t idle_ = 0;
    std::vector<std::thread> workers_;
};

}  // namespace loom
