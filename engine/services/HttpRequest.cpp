#include "engine/services/HttpRequest.h"

namespace loom {

HttpRequest* HttpRequest::create() {
    auto* r = new HttpRequest();
    r->autorelease();
    return r;
}

HttpRequest::~HttpRequest() { dropTarget(); }

void HttpRequest::dropTarget() {
    if (target_) {
        Ref* t = target_;
        target_ = nullptr;
        t->release();
    }
    selector_ = nullptr;
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
    if (target) target->retain();
    dropTarget();
    target_ = target;
    selector_ = selector;
    callback_ = nullptr;
}

void HttpRequest::setResponseCallback(Callback callback) {
    dropTarget();
    callback_ = std::move(callback);
}

void HttpRequest::deliver(HttpClient* client, HttpResponse* response) {
    Ref* target = target_;
    SEL_HttpResponse selector = selector_;
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    target_ = nullptr;
    selector_ = nullptr;
    if (target && selector) (target->*selector)(client, response);
    if (callback) callback(client, response);
    if (target) target->release();
}

}  // namespace loom
