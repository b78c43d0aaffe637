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

void finish(emscripten_fetch_t* fetch, Pending* p, bool close) {
    p->done = true;
    if (close) emscripten_fetch_close(fetch);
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
    finish(fetch, p, true);
}

void failed(emscripten_fetch_t* fetch) {
    auto* p = static_cast<Pending*>(fetch->userData);
    if (p->done) return;
    loom::HttpTransfer& t = *p->transfer;
    const bool aborted = t.tooLarge;
    if (aborted) {
        t.error = tooLargeText(t);
    } else if (fetch->status == 0 || fetch->status == static_cast<unsigned short>(-1)) {
        t.error = "could not connect, refused by the browser, or timed out";
    } else {
        // An error status is still an answer (the client decides what it means).
        answered(fetch);
        return;
    }
    // When the cap aborted it, emscripten_fetch_close is what called us.
    finish(fetch, p, !aborted);
}

void progress(emscripten_fetch_t* fetch) {
    auto* p = static_cast<Pending*>(fetch->userData);
    if (p->done || p->transfer->tooLarge) return;
    const uint64_t loaded = fetch->dataOffset + fetch->numBytes;
    if (fetch->totalBytes > p->transfer->maxBytes || loaded > p->transfer->maxBytes) {
        p->transfer->tooLarge = true;
        emscripten_fetch_close(fetch);  // aborts; reports through failed()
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
