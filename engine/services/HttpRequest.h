// One HTTP request for HttpClient: a GET with headers, a tag, and the handler
// that receives the response on the main thread.
//
//     HttpRequest* r = HttpRequest::create();
//     r->setRequestType(HttpRequest::Type::GET);
//     r->setUrl("https://example.test/rest/game/impl");
//     r->setHeaders({"Authorization:abc", "GIK:def"});
//     r->setTag("gameImplementationAPI");
//     r->setResponseCallback(this, loom_httpresponse_selector(Service::onResponse));
//     HttpClient::shared()->send(r);
//
// The request holds a reference to the handler's target until the handler
// has run (or the request is destroyed).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace loom {

class HttpClient;
class HttpResponse;

using SEL_HttpResponse = void (Ref::*)(HttpClient* client, HttpResponse* response);

class HttpRequest : public Ref {
public:
    enum class Type { GET, UNKNOWN };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create();
    ~HttpRequest() override;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    // "Name:value" lines, sent as given and in this order; never logged.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // Retains the target until the handler has run.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    void setResponseCallback(Callback callback);
    Ref* getTarget() const { return target_; }
    SEL_HttpResponse getSelector() const { return selector_; }

    // Runs the handler once (main thread) and lets go of the target.
    void deliver(HttpClient* client, HttpResponse* response);

private:
    HttpRequest() = default;
    void dropTarget();

    Type type_ = Type::GET;
    std::string url_;
    std::vector<std::string> headers_;
    std::string tag_;
    Ref* target_ = nullptr;
    SEL_HttpResponse selector_ = nullptr;
    Callback callback_;
};

}  // namespace loom

#define loom_httpresponse_selector(_SELECTOR) static_cast<loom::SEL_HttpResponse>(&_SELECTOR)
