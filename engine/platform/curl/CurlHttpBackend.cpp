#include "engine/platform/curl/CurlHttpBackend.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>

namespace loom {
namespace {

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

// Keeps the Location header of the answer (the last one wins).
std::size_t collectHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const std::size_t n = size * count;
    static const char kName[] = "location:";
    const std::size_t k = sizeof(kName) - 1;
    if (n > k && strncasecmp(data, kName, k) == 0) {
        std::string value(data + k, n - k);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        std::size_t a = 0;
        while (a < value.size() && std::isspace(static_cast<unsigned char>(value[a]))) ++a;
        t->location = value.substr(a);
    }
    return n;
}

void perform(HttpTransfer& t) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        t.error = "could not start a transfer";
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& h : t.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // CURLOPT_TIMEOUT bounds the whole request: a server that trickles its
    // headers or body a byte at a time is cut off at the deadline.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(t.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(t.readTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.caInfo.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, t.caInfo.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");

    const CURLcode rc = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    t.code = static_cast<int>(code);
    if (rc == CURLE_OK) {
        t.answered = true;
    } else {
        t.body.clear();
        if (rc == CURLE_FILESIZE_EXCEEDED) t.tooLarge = true;
        t.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

}  // namespace

CurlHttpBackend::CurlHttpBackend() { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlHttpBackend::~CurlHttpBackend() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void CurlHttpBackend::start(HttpTransfer* transfer, Finished finished) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.emplace_back(transfer, std::move(finished));
        if (idle_ < queue_.size() && workers_.size() < kWorkers) workers_.emplace_back([this] { workerLoop(); });
    }
    wake_.notify_one();
}

void CurlHttpBackend::workerLoop() {
    for (;;) {
        std::pair<HttpTransfer*, Finished> next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            --idle_;
            if (stopping_) return;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        perform(*next.first);
        next.second();
    }
}

}  // namespace loom
