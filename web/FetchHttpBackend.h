// FetchHttpBackend: HttpClient's transfers through the browser
// (emscripten_fetch, which is XMLHttpRequest underneath). The client keeps
// its rules; this backend adds what only it can see: the announced length
// and the bytes as they arrive are held against the body cap (the transfer
// is aborted past it), the read time-out covers the whole transfer (the
// browser has no separate connect time-out), and because the browser
// follows redirects by itself, an answer that came from another origin than
// the one asked is refused. The browser verifies TLS peers itself.
#pragma once

#include "engine/services/HttpBackend.h"

namespace silkora::web {

class FetchHttpBackend : public loom::HttpBackend {
public:
    void start(loom::HttpTransfer* transfer, Finished finished) override;
};

}  // namespace silkora::web
