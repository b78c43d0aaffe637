#include "web/FetchHttpBackend.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/services/HttpUrl.h"

namespace silkora::web {

namespace {

// The URL the answer finally came from (after the browser's redirects).
EM_JS(char*, fetchResponseUrl, (unsigned id), {
    const xhr = (typeof Fetch !== "undefined" && Fetch.xhrs) ? Fetch.xhrs[id - 1] : null;  // ids count from 1
    const url = xhr && xhr.responseURL ? xhr.responseURL : "";
    const size = lengthBytesUTF8(url) + 1;
    const out = _malloc(size);
    stringToUTF8(url, out, size);
    return out;
});

// Stops the browser's request and cuts its handlers. emscripten_fetch_close
// frees the fetch but leaves the request running: its later progress and
// load events would write into the freed fetch and call back with it (a
// body cut off at the cap goes on arriving).
EM_JS(void, fetchStop, (unsigned id), {
    const xhr = (typeof Fetch !== "undefined" && Fetch.xhrs) ? Fetch.xhrs[id - 1] : null;
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    if (xhr.readyState !== 4) xhr.abort();
});

struct Pending {
    loom::HttpTransfer* transfer;
    loom::HttpBackend::Finished finished;
    std::vector<std::string> headerParts;
    std::vector<const char*> headers;
    bool done = false;
};

std::string tooLargeText(const loom::HttpTransfer& t) {
    return "response body larger than " + std::to_string(t.maxBytes) + " bytes";
}

// Hands the transfer back and lets go of the fetch: nothing of the browser's
// request reaches either again.
void finish(emscripten_fetch_t* fetch, Pending* p) {
    p->done = true;
    fetchStop(fetch->id);
    emscripten_fetch_close(fetch);  // calls failed() while in flight: done already
    p->finished();
    delete p;
}

bool cameFromElsewhere(emscripten_fetch_t* fetch, const loom::HttpTransfer& t) {
    char* raw = fetchResponseUrl(fetch->id);
    const std::string finalUrl = raw ? raw : "";
    std::free(raw);
    if (finalUrl.empty()) return false;
    loom::HttpUrl asked, answered;
    if (!loom::HttpUrl::parse(t.url, asked) || !loom::HttpUrl::parse(finalUrl, answered)) return true;
    return !asked.sameOrigin(answered);
}

void answered(emscripten_fetch_t* fetch) {
    auto* p = static_cast<Pending*>(fetch->userData);
    if (p->done) return;
    loom::HttpTransfer& t = *p->transfer;
    if (cameFromElsewhere(fetch, t)) {
        t.error = "redirect to another origin refused";
    } else if (fetch->numBytes > t.maxBytes) {
        t.tooLarge = true;
        t.error = tooLargeText(t);
    } else {
        t.answered = true;
        t.code = fetch->status;
        t.body.assign(fetch->data, fetch->data + fetch->numBytes);
    }
    finish(fetch, p);
}

void failed(emscripten_fetch_t* fetch) {
    auto* p = static_cast<Pending*>(fetch->userData);
    if (p->done) return;
    loom::HttpTransfer& t = *p->transfer;
    if (fetch->status == 0 || fetch->status == static_cast<unsigned short>(-1)) {
        t.error = "could not connect, refused by the browser, or timed out";
    } else {
        // An error status is still an answer (the client decides what it means).
        answered(fetch);
        return;
    }
    finish(fetch, p);
}

void progress(emscripten_fetch_t* fetch) {
    auto* p = static_cast<Pending*>(fetch->userData);
    if (p->done) return;
    loom::HttpTransfer& t = *p->transfer;
    const uint64_t loaded = fetch->dataOffset + fetch->numBytes;
    if (fetch->totalBytes > t.maxBytes || loaded > t.maxBytes) {
        t.tooLarge = true;
        t.error = tooLargeText(t);
        finish(fetch, p);
    }
}

}  // namespace

void FetchHttpBackend::start(loom::HttpTransfer* transfer, Finished finished) {
    auto* p = new Pending{transfer, std::move(finished), {}, {}};
    // "Name:value" lines become name/value pairs.
    for (const std::string& line : transfer->headers) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        p->headerParts.push_back(line.substr(0, colon));
        p->headerParts.push_back(value);
    }
    for (const std::string& part : p->headerParts) p->headers.push_back(part.c_str());
    p->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(transfer->readTimeoutSeconds) * 1000u;
    attr.requestHeaders = p->headers.size() > 1 ? p->headers.data() : nullptr;
    attr.userData = p;
    attr.onsuccess = answered;
    attr.onerror = failed;
    attr.onprogress = progress;
    emscripten_fetch(&attr, transfer->url.c_str());
}

}  // namespace silkora::web
