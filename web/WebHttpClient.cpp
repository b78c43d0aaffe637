// The HTTP client in the browser: HttpClient (engine/services/HttpClient.h)
// over emscripten_fetch. The browser does the transfer on its own; this file
// keeps the client's rules: GET only, http and https only, names under
// ".invalid" fail without a lookup, a body larger than maxResponseBytes()
// fails the request (checked against the announced length and while it
// arrives), and the read time-out covers the whole transfer (the browser has
// no separate connect time-out). Responses
// wait for the frame loop, as on the other platforms. Headers and URLs are
// never logged.
#include "engine/services/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

namespace loom {

struct HttpClient::Job {
    HttpRequest* request = nullptr;  // retained by send()
    std::size_t maxBytes = 0;
    emscripten_fetch_t* fetch = nullptr;
    bool tooLarge = false;
    bool finished = false;

    bool succeeded = false;
    long code = 0;
    std::vector<char> body;
    std::string error;
};

namespace {

class DispatchTarget : public Ref {};

// Transfers the browser is running, and those whose handler is due.
std::deque<std::unique_ptr<HttpClient::Job>> gInFlight;
std::deque<std::unique_ptr<HttpClient::Job>> gDone;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// "http" or "https", and the host name, or false for anything else.
bool splitUrl(const std::string& url, std::string& scheme, std::string& host) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    scheme = lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return false;
    std::string rest = url.substr(colon + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const auto at = rest.rfind('@');
    if (at != std::string::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest[0] == '[') {
        host = rest.substr(0, rest.find(']') + 1);
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    host = lower(host);
    while (!host.empty() && host.back() == '.') host.pop_back();
    return !host.empty();
}

bool isReservedInvalid(const std::string& host) {
    return host == "invalid" || (host.size() > 8 && host.compare(host.size() - 8, 8, ".invalid") == 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Fetch callbacks (the browser's event loop, main thread)
// ---------------------------------------------------------------------------

namespace detail {

void finishJob(HttpClient::Job* job);

void onFetchSuccess(emscripten_fetch_t* fetch) {
    auto* job = static_cast<HttpClient::Job*>(fetch->userData);
    if (job->finished) return;
    job->code = fetch->status;
    if (fetch->numBytes > job->maxBytes) {
        job->tooLarge = true;
        job->error = "response body larger than " + std::to_string(job->maxBytes) + " bytes";
    } else {
        job->succeeded = true;
        job->body.assign(fetch->data, fetch->data + fetch->numBytes);
    }
    finishJob(job);
}

void onFetchError(emscripten_fetch_t* fetch) {
    auto* job = static_cast<HttpClient::Job*>(fetch->userData);
    if (job->finished) return;
    if (job->tooLarge) {
        job->error = "response body larger than " + std::to_string(job->maxBytes) + " bytes";
    } else if (fetch->status == 0 || fetch->status == static_cast<unsigned short>(-1)) {
        job->error = "could not connect or timed out";
    } else {
        // An HTTP error status is an answer, as with curl: the body is kept.
        job->code = fetch->status;
        if (fetch->numBytes <= job->maxBytes) {
            job->succeeded = true;
            job->body.assign(fetch->data, fetch->data + fetch->numBytes);
        }
    }
    finishJob(job);
}

void onFetchProgress(emscripten_fetch_t* fetch) {
    auto* job = static_cast<HttpClient::Job*>(fetch->userData);
    if (job->finished || job->tooLarge) return;
    const uint64_t loaded = fetch->dataOffset + fetch->numBytes;
    if (fetch->totalBytes > job->maxBytes || loaded > job->maxBytes) {
        job->tooLarge = true;
        emscripten_fetch_close(fetch);  // aborts; reports through onFetchError
    }
}

void finishJob(HttpClient::Job* job) {
    job->finished = true;
    emscripten_fetch_t* fetch = job->fetch;
    job->fetch = nullptr;
    if (fetch && !job->tooLarge) emscripten_fetch_close(fetch);
    for (auto it = gInFlight.begin(); it != gInFlight.end(); ++it) {
        if (it->get() != job) continue;
        gDone.push_back(std::move(*it));
        gInFlight.erase(it);
        return;
    }
}

}  // namespace detail

// ---------------------------------------------------------------------------
// The client
// ---------------------------------------------------------------------------

HttpClient* HttpClient::shared() {
    static HttpClient* instance = new HttpClient();  // lives for the whole process
    return instance;
}

HttpClient::HttpClient() { dispatchTarget_ = new DispatchTarget(); }

void HttpClient::setTimeoutForConnect(int seconds) { connectTimeout_ = std::max(1, seconds); }
int HttpClient::getTimeoutForConnect() const { return connectTimeout_; }
void HttpClient::setTimeoutForRead(int seconds) { readTimeout_ = std::max(1, seconds); }
int HttpClient::getTimeoutForRead() const { return readTimeout_; }
void HttpClient::setMaxResponseBytes(std::size_t bytes) { maxBytes_ = bytes; }
std::size_t HttpClient::maxResponseBytes() const { return maxBytes_; }
void HttpClient::setCaInfo(const std::string& path) { caInfo_ = path; }  // the browser verifies peers itself
std::size_t HttpClient::pendingCount() const { return pending_; }

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto owned = std::make_unique<Job>();
    Job* job = owned.get();
    request->retain();
    job->request = request;
    job->maxBytes = maxBytes_;
    ++pending_;
    gInFlight.push_back(std::move(owned));
    ensureDispatchScheduled();

    std::string scheme, host;
    if (request->getRequestType() != HttpRequest::Type::GET) {
        job->error = "unsupported request type";
    } else if (!splitUrl(request->getUrl(), scheme, host)) {
        job->error = "only http and https URLs are fetched";
    } else if (isReservedInvalid(host)) {
        job->error = "Could not resolve host";
    }
    if (!job->error.empty()) {
        detail::finishJob(job);
        return;
    }

    // "Name:value" lines become name/value pairs.
    std::vector<std::string> parts;
    for (const std::string& line : request->getHeaders()) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        parts.push_back(line.substr(0, colon));
        parts.push_back(value);
    }
    std::vector<const char*> headers;
    for (const std::string& p : parts) headers.push_back(p.c_str());
    headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(readTimeout_) * 1000u;
    attr.requestHeaders = headers.size() > 1 ? headers.data() : nullptr;
    attr.userData = job;
    attr.onsuccess = detail::onFetchSuccess;
    attr.onerror = detail::onFetchError;
    attr.onprogress = detail::onFetchProgress;
    job->fetch = emscripten_fetch(&attr, request->getUrl().c_str());  // copies the attributes
}

void HttpClient::ensureDispatchScheduled() {
    Director::sharedDirector()->scheduler()->scheduleUpdate(
        dispatchTarget_, Scheduler::kPrioritySystem, false, [this](float) { dispatchResponses(); });
}

std::size_t HttpClient::dispatchResponses() {
    std::deque<std::unique_ptr<Job>> finishedJobs;
    finishedJobs.swap(gDone);
    for (auto& job : finishedJobs) {
        HttpRequest* request = job->request;
        HttpResponse* response = HttpResponse::create(request);
        response->setSucceed(job->succeeded);
        response->setResponseCode(static_cast<int>(job->code));
        response->body() = std::move(job->body);
        response->setErrorBuffer(job->error);
        if (!job->succeeded) log("http request \"%s\" failed: %s", request->getTag().c_str(), job->error.c_str());
        --pending_;
        request->deliver(this, response);
        request->release();
    }
    return finishedJobs.size();
}

}  // namespace loom
