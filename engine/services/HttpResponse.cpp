#include "engine/services/HttpResponse.h"

#include "engine/services/HttpRequest.h"

namespace loom {

HttpResponse* HttpResponse::create(HttpRequest* request) {
    auto* r = new HttpResponse(request);
    r->autorelease();
    return r;
}

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

}  // namespace loom
