// The game implementation document as the server's answer: any bytes as the
// body of a response. The service parses it (falling back to its cache and
// the shipped sample when it is unusable), may ask for icons (kept on this
// machine) and may store it as the new cache.
#include "FuzzSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "server/VorloHTTPServiceX.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silkora::fuzz::isolateDocumentService();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VorloHTTPServiceX* service = VorloHTTPServiceX::create();
    loom::HttpRequest* request = loom::HttpRequest::create();
    loom::HttpResponse* response = loom::HttpResponse::create(request);
    response->body().assign(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    response->setSucceed(true);
    response->setResponseCode(200);
    service->onHttpResponseGameImplementation(loom::HttpClient::shared(), response);
    // Icon requests fail at once against the closed local port.
    silkora::fuzz::settleTransfers();
    loom::AutoreleasePool::current().drain();
    return 0;
}
