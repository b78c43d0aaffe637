#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

namespace loom {

// A transfer as the worker sees it: plain data only, no reference-counted
// objects (those are touched on the main thread alone).
struct HttpClient::Job {
    HttpRequest* request = nullptr;  // retained by send(), opaque to the worker
    std::string url;
    std::vector<std::string> headers;
    bool supported = true;
    int connectTimeout = 30;
    int readTimeout = 60;
    std::size_t maxBytes = 0;
    std::string caInfo;

    bool succeeded = false;
    long code = 0;
    std::vector<char> body;
    std::string error;
    bool tooLarge = false;
};

namespace {

class DispatchTarget : public Ref {};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<HttpClient::Job*>(user);
    const std::size_t n = size * count;
    if (job->body.size() + n > job->maxBytes) {
        job->tooLarge = true;
        return 0;  // aborts the transfer
    }
    job->body.insert(job->body.end(), data, data + n);
    return n;
}

// Reserved names never resolve; answer that here rather than asking DNS.
bool isReservedInvalidHost(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return false;
    bool reserved = false;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        std::string h(host);
        std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return std::tolower(c); });
        while (!h.empty() && h.back() == '.') h.pop_back();
        reserved = h == "invalid" || (h.size() > 8 && h.compare(h.size() - 8, 8, ".invalid") == 0);
    }
    curl_free(host);
    curl_url_cleanup(u);
    return reserved;
}

void perform(HttpClient::Job& job) {
    if (!job.supported) {
        job.error = "unsupported request type";
        return;
    }
    if (isReservedInvalidHost(job.url)) {
        job.error = "Could not resolve host";
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        job.error = "could not start a transfer";
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& h : job.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!job.caInfo.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, job.caInfo.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");

    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job.code);
    if (rc == CURLE_OK) {
        job.succeeded = true;
    } else {
        job.body.clear();
        if (job.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            job.error = "response body larger than " + std::to_string(job.maxBytes) + " bytes";
        } else {
            job.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

}  // namespace

HttpClient* HttpClient::shared() {
    static HttpClient* instance = new HttpClient();  // lives for the whole process
    return instance;
}

HttpClient::HttpClient() {
    // Once, on the thread that first uses the client (the main thread).
    curl_global_init(CURL_GLOBAL_DEFAULT);
    dispatchTarget_ = new DispatchTarget();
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
    job->url = request->getUrl();
    job->headers = request->getHeaders();
    job->supported = request->getRequestType() == HttpRequest::Type::GET;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job->connectTimeout = connectTimeout_;
        job->readTimeout = readTimeout_;
        job->maxBytes = maxBytes_;
        job->caInfo = caInfo_;
        queue_.push_back(std::move(job));
        ++pending_;
    }
    ensureWorker();
    ensureDispatchScheduled();
    wake_.notify_one();
}

void HttpClient::ensureWorker() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

// Scheduled again on each send: a director reset or a cleared scheduler
// must not strand responses. A system-priority update survives unscheduleAll.
void HttpClient::ensureDispatchScheduled() {
    Director::sharedDirector()->scheduler()->scheduleUpdate(
        dispatchTarget_, Scheduler::kPrioritySystem, false, [this](float) { dispatchResponses(); });
}

void HttpClient::workerLoop() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return !queue_.empty(); });
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        perform(*job);
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(job));
    }
}

std::size_t HttpClient::dispatchResponses() {
    std::deque<std::unique_ptr<Job>> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished.swap(done_);
    }
    for (auto& job : finished) {
        HttpRequest* request = job->request;
        HttpResponse* response = HttpResponse::create(request);
        response->setSucceed(job->succeeded);
        response->setResponseCode(static_cast<int>(job->code));
        response->body() = std::move(job->body);
        response->setErrorBuffer(job->error);
        if (!job->succeeded) log("http request \"%s\" failed: %s", request->getTag().c_str(), job->error.c_str());
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --pending_;
        }
        request->deliver(this, response);
        request->release();
    }
    return finished.size();
}

}  // namespace loom
