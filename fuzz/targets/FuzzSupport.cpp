/*
 * Changes state the whole process shares (environment variables, the log switch, the engine's
 * writable path) and never restores it; settleTransfers alone is meant for use after each input.
 */
#include "FuzzSupport.h"

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace silkora::fuzz {

void quietLog() { loom::setLogToStderr(false); }

const std::string& privateWritableFolder() {
    // The static's initialiser runs on the first call only, so later calls return the same folder.
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "silkora-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's inside pattern's own buffer, hence the copy into path.
        const char* made = mkdtemp(pattern.data());
        std::string path = made ? std::string(made) + "/" : std::string("./");
        loom::FileUtils::shared().setWritablePath(path);
        return path;
    }();
    return folder;
}

void keepTransfersLocal() {
    // Port 9 (discard) is closed here; curl takes the proxy from the environment.
    setenv("http_proxy", "http://127.0.0.1:9", 1);
    setenv("HTTPS_PROXY", "http://127.0.0.1:9", 1);
    setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
    // Hosts listed here would bypass the proxy.
    unsetenv("NO_PROXY");
    unsetenv("no_proxy");
}

}  // namespace silkora::fuzz

namespace silkora::fuzz {

void settleTransfers() {
    loom::HttpClient* client = loom::HttpClient::shared();
    while (client->pendingCount() > 0) {
        // Sleeps only after a pass that dispatched nothing.
        if (client->dispatchResponses() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void isolateDocumentService() {
    keepTransfersLocal();
    quietLog();
    privateWritableFolder();
}

}  // namespace silkora::fuzz
