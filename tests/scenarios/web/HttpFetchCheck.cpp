// The HTTP client with the browser's fetch backend, in a page of its own
// (http_check.html): one request per case against the test server that
// served the page (argv[1] is its base URL), each result published to the
// page as window.httpResults[name] = {ok, code, body, error}.
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "web/FetchHttpBackend.h"

namespace {

EM_JS(void, publish, (const char* name, int ok, int code, const char* body, const char* error), {
    (window.httpResults || (window.httpResults = {}))[UTF8ToString(name)] =
        {ok: !!ok, code: code, body: UTF8ToString(body), error: UTF8ToString(error)};
});

void get(const std::string& name, const std::string& url) {
    loom::HttpRequest* request = loom::HttpRequest::create();
    request->setUrl(url);
    request->setTag(name);
    request->setHeaders({"X-Check:" + name});
    request->setResponseCallback([name](loom::HttpClient*, loom::HttpResponse* response) {
        const auto* data = response->getResponseData();
        const std::string body(data->begin(), data->end());
        publish(name.c_str(), response->isSucceed(), response->getResponseCode(), body.c_str(),
                response->getErrorBuffer().c_str());
    });
    loom::HttpClient::shared()->send(request);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string base = argc > 1 ? argv[1] : "";
    const std::string elsewhere = argc > 2 ? argv[2] : "";
    auto* client = loom::HttpClient::shared();
    client->setBackend(std::make_unique<silkora::web::FetchHttpBackend>());
    client->setMaxResponseBytes(1000);
    // A read time-out that no quick answer reaches on a busy machine, and a
    // short one, below the server's delay, for the slow case alone.
    client->setTimeoutForRead(20);
    get("ok", base + "/ok");
    get("missing", base + "/missing");
    get("echo-header", base + "/echo-header");
    get("announced-too-large", base + "/big-announced");
    get("streamed-too-large", base + "/big-streamed");
    get("redirect-same-origin", base + "/redirect-here");
    get("redirect-other-origin", base + "/redirect-away?to=" + elsewhere);
    get("not-http", "ftp://127.0.0.1/file");
    get("reserved-name", "http://server.invalid/ok");
    client->setTimeoutForRead(2);
    get("slow", base + "/slow");
    // No frame loop here: collect the answers ourselves.
    emscripten_set_main_loop([] { loom::HttpClient::shared()->dispatchResponses(); }, 0, false);
    return 0;
}
