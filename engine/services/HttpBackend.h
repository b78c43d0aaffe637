// How HttpClient moves bytes: one backend per platform, chosen once at start
// (libcurl on the desktop, a Java helper on Android, the browser's fetch on
// the web). A backend only transfers; the client keeps every rule (schemes,
// reserved names, redirects, the body cap's message, delivery on the main
// thread) so the rules hold whichever backend runs.
//
//     class MyBackend : public loom::HttpBackend {
//         void start(loom::HttpTransfer* t, Finished finished) override {
//             ... fetch t->url with t->headers, fill t->code, t->body ...
//             finished();   // any thread, exactly once
//         }
//     };
//     loom::HttpClient::shared()->setBackend(std::make_unique<MyBackend>());
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace loom {

// One GET as a backend sees it: plain data, no reference-counted objects.
struct HttpTransfer {
    // What to fetch. The URL is http or https and already checked.
    std::string url;
    std::vector<std::string> headers;  // "Name:value", sent in this order
    int connectTimeoutSeconds = 30;    // resolving and connecting
    int readTimeoutSeconds = 60;       // the whole transfer
    std::size_t maxBytes = 4u << 20;   // a larger body fails the transfer
    std::string caInfo;                // PEM file of trusted peers; empty: the system's

    // What came back.
    bool answered = false;   // a whole answer arrived, whatever its status
    int code = 0;            // HTTP status, 0 when none was read
    std::string location;    // the answer's Location header as sent (redirects)
    std::vector<char> body;  // empty unless answered
    bool tooLarge = false;   // stopped at maxBytes
    std::string error;       // why there is no whole answer
};

class HttpBackend {
public:
    using Finished = std::function<void()>;
    virtual ~HttpBackend() = default;

    // Starts one transfer and returns at once. Never follows a redirect: a
    // 3xx answer is handed back with its Location. Calls finished exactly
    // once, from any thread; the transfer stays valid until then.
    virtual void start(HttpTransfer* transfer, Finished finished) = 0;

    // Main thread, whenever the client collects finished transfers; a
    // backend that learns of finished transfers by asking does so here.
    virtual void poll() {}
};

}  // namespace loom
