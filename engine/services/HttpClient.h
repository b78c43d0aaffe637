// Sends HttpRequests through the platform's HttpBackend and hands each
// response to its request's handler on the main thread.
//
//     HttpClient::shared()->setTimeoutForConnect(60);
//     HttpClient::shared()->send(request);   // main thread; returns at once
//
// Responses wait until the main thread calls dispatchResponses(); send()
// schedules that on the director's scheduler every frame, so handlers run
// from the frame loop. Tests without a frame loop call it themselves.
//
// Rules, whichever backend transfers: only http and https are spoken; a
// redirect is followed only within the request's own origin (same scheme,
// host and port, so never from https to http and never with its headers to
// another host), at most 5 times; a body larger than maxResponseBytes()
// fails the request; every transfer ends by its deadline (the read time-out
// bounds connect, headers and body together) and a time-out is a failure;
// the backends run a few transfers side by side, so a slow one does not
// hold back the rest; names under the reserved ".invalid" domain fail
// without a lookup; neither headers nor URLs are written to the log (they
// carry keys). The desktop backend verifies TLS peers and host names.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace loom {

class HttpBackend;
class HttpRequest;
class Ref;

class HttpClient {
public:
    static HttpClient* shared();
    static HttpClient* getInstance() { return shared(); }

    // Replaces the backend (before the first send, or with nothing pending).
    void setBackend(std::unique_ptr<HttpBackend> backend);
    HttpBackend* backend() const { return backend_.get(); }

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

    // Redirects followed within one origin before the request fails.
    static constexpr int kMaxRedirects = 5;

    // Main thread: runs the handlers of finished transfers; returns how many.
    std::size_t dispatchResponses();
    // Requests sent whose handler has not run yet.
    std::size_t pendingCount() const;

    struct Job;

private:
    HttpClient();
    void ensureDispatchScheduled();
    void startTransfer(Job* job);
    void finishJob(Job* job);
    void deliver(Job& job);

    mutable std::mutex mutex_;
    std::unique_ptr<HttpBackend> backend_;
    std::deque<std::unique_ptr<Job>> done_;
    std::size_t pending_ = 0;
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
    std::size_t maxBytes_ = 4u << 20;
    std::string caInfo_;
    Ref* dispatchTarget_ = nullptr;
};

}  // namespace loom
