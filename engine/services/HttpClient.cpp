#include "engine/services/HttpClient.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/base/OutsideText.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/services/HttpBackend.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/HttpUrl.h"

namespace loom {

struct HttpClient::Job {
    HttpRequest* request = nullptr;  // retained by send(), touched on the main thread only
    HttpTransfer transfer;
    HttpUrl url;
    int redirects = 0;
    // The whole request, redirects included, ends by this time.
    std::chrono::steady_clock::time_point deadline;
};

namespace {

class DispatchTarget : public Ref {};

bool isRedirect(int code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

// Fails the transfer with a reason of the client's own (never the URL).
void refuse(HttpTransfer& t, const std::string& why) {
    t.answered = false;
    t.body.clear();
    t.error = why;
}

// Why a request may not be sent to this URL; empty when it may.
std::string refusalFor(const HttpUrl& url, bool parsed) {
    if (!parsed || !url.isHttp()) return "protocol not supported (http and https only)";
    if (url.isReservedInvalid()) return "Could not resolve host";
    return "";
}

}  // namespace

HttpClient* HttpClient::shared() {
    static HttpClient* instance = new HttpClient();  // lives for the whole process
    return instance;
}

// No backend until the platform's entry installs one (curl on the desktop,
// the host's Java helper on Android, fetch in the browser).
HttpClient::HttpClient() { dispatchTarget_ = new DispatchTarget(); }

void HttpClient::setBackend(std::unique_ptr<HttpBackend> backend) {
    std::lock_guard<std::mutex> lock(mutex_);
    backend_ = std::move(backend);
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeout_ = std::max(1, seconds);
}

int HttpClient::getTimeoutForConnect() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectTimeout_;
}

void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    readTimeout_ = std::max(1, seconds);
}

int HttpClient::getTimeoutForRead() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return readTimeout_;
}

void HttpClient::setMaxResponseBytes(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxBytes_ = bytes;
}

std::size_t HttpClient::maxResponseBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxBytes_;
}

void HttpClient::setCaInfo(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    caInfo_ = path;
}

std::size_t HttpClient::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto job = std::make_unique<Job>();
    request->retain();
    job->request = request;
    HttpTransfer& t = job->transfer;
    t.url = request->getUrl();
    t.headers = request->getHeaders();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        t.connectTimeoutSeconds = connectTimeout_;
        t.readTimeoutSeconds = readTimeout_;
        t.maxBytes = maxBytes_;
        t.caInfo = caInfo_;
        ++pending_;
    }
    job->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(t.readTimeoutSeconds);
    ensureDispatchScheduled();

    const bool parsed = HttpUrl::parse(t.url, job->url);
    std::string why = request->getRequestType() == HttpRequest::Type::GET ? refusalFor(job->url, parsed)
                                                                           : "unsupported request type";
    if (why.empty() && !backend_) why = "no HTTP backend on this platform";
    if (!why.empty()) {
        refuse(t, why);
        finishJob(job.release());
        return;
    }
    startTransfer(job.release());
}

void HttpClient::startTransfer(Job* job) {
    backend_->start(&job->transfer, [this, job] { finishJob(job); });
}

void HttpClient::finishJob(Job* job) {
    std::lock_guard<std::mutex> lock(mutex_);
    done_.emplace_back(job);
}

// Scheduled again on each send: a director reset or a cleared scheduler
// must not strand responses. A system-priority update survives unscheduleAll.
void HttpClient::ensureDispatchScheduled() {
    Director::sharedDirector()->scheduler()->scheduleUpdate(
        dispatchTarget_, Scheduler::kPrioritySystem, false, [this](float) { dispatchResponses(); });
}

std::size_t HttpClient::dispatchResponses() {
    if (backend_) backend_->poll();
    std::deque<std::unique_ptr<Job>> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished.swap(done_);
    }
    std::size_t delivered = 0;
    for (auto& job : finished) {
        HttpTransfer& t = job->transfer;
        if (t.answered && isRedirect(t.code) && !t.location.empty()) {
            HttpUrl next;
            if (!job->url.resolve(t.location, next) || !next.isHttp()) {
                refuse(t, "redirect refused: not an http or https location");
            } else if (job->url.scheme() == "https" && next.scheme() == "http") {
                refuse(t, "redirect refused: from https to http");
            } else if (!job->url.sameOrigin(next)) {
                refuse(t, "redirect refused: another origin");
            } else if (job->redirects >= kMaxRedirects) {
                refuse(t, "redirect refused: too many redirects");
            } else if (std::chrono::steady_clock::now() >= job->deadline) {
                refuse(t, "Operation timed out after " + std::to_string(t.readTimeoutSeconds) +
                              " seconds, redirects included");
            } else {
                // The next hop gets what is left of the request's time (whole
                // seconds, rounded up: the backends count in seconds).
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(job->deadline -
                                                                                        std::chrono::steady_clock::now());
                t.readTimeoutSeconds = std::max(1, static_cast<int>((left.count() + 999) / 1000));
                ++job->redirects;
                job->url = next;
                t.url = next.str();
                t.answered = false;
                t.code = 0;
                t.location.clear();
                t.body.clear();
                t.tooLarge = false;
                t.error.clear();
                startTransfer(job.release());
                continue;
            }
        }
        deliver(*job);
        ++delivered;
    }
    return delivered;
}

void HttpClient::deliver(Job& job) {
    HttpTransfer& t = job.transfer;
    HttpRequest* request = job.request;
    if (t.tooLarge) refuse(t, "response body larger than " + std::to_string(t.maxBytes) + " bytes");
    if (!t.answered) t.body.clear();  // a failed request carries no partial body
    if (!t.answered && t.error.empty()) t.error = "transfer failed";
    HttpResponse* response = HttpResponse::create(request);
    response->setSucceed(t.answered);
    response->setResponseCode(t.code);
    response->body() = std::move(t.body);
    if (!t.answered) response->setErrorBuffer(t.error);
    if (!t.answered)
        log("http request \"%s\" failed: %s", OutsideText::forLog(request->getTag()).c_str(),
            OutsideText::forLog(t.error).c_str());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        --pending_;
    }
    request->deliver(this, response);
    request->release();
}

}  // namespace loom
