// Sends HttpRequests on a worker thread (libcurl) and hands each response to
// its request's handler on the main thread.
//
//     HttpClient::shared()->setTimeoutForConnect(60);
//     HttpClient::shared()->send(request);   // main thread; returns at once
//
// Responses wait until the main thread calls dispatchResponses(); send()
// schedules that on the director's scheduler every frame, so handlers run
// from the frame loop. Tests without a frame loop call it themselves.
//
// Safety: TLS peers and host names are verified; only http and https are
// spoken (redirects too); a body larger than maxResponseBytes() fails the
// request; names under the reserved ".invalid" domain fail without a lookup;
// neither headers nor URLs are written to the log (they carry keys).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loom {

class HttpRequest;
class Ref;

class HttpClient {
public:
    static HttpClient* shared();
    static HttpClient* getInstance() { return shared(); }

    // Retains the request until its handler has run.
    void send(HttpRequest* request);

    // Seconds allowed to resolve and connect (default 30).
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    // Seconds allowed for the whole transfer (default 60).
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    // Largest body accepted (default 4 MiB).
    void setMaxResponseBytes(std::size_t bytes);
    std::size_t maxResponseBytes() const;
    // CA bundle to verify peers against; empty means the system's.
    void setCaInfo(const std::string& path);

    // Main thread: runs the handlers of finished transfers; returns how many.
    std::size_t dispatchResponses();
    // Requests sent whose handler has not run yet.
    std::size_t pendingCount() const;

    struct Job;

private:
    HttpClient();
    void ensureWorker();
    void ensureDispatchScheduled();
    void workerLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> queue_;
    std::deque<std::unique_ptr<Job>> done_;
    std::size_t pending_ = 0;
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
    std::size_t maxBytes_ = 4u << 20;
    std::string caInfo_;
    std::thread worker_;
    Ref* dispatchTarget_ = nullptr;
};

}  // namespace loom
