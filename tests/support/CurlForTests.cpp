// The game's and the SDK's test programs talk HTTP to servers on 127.0.0.1
// through libcurl, as the desktop runner does: linked into each of them,
// this unit installs the curl backend as the program starts.
#include <memory>

#include "engine/platform/curl/CurlHttpBackend.h"
#include "engine/services/HttpClient.h"

namespace {

[[maybe_unused]] const bool kInstalled = [] {
    loom::HttpClient::shared()->setBackend(std::make_unique<loom::CurlHttpBackend>());
    return true;
}();

}  // namespace
