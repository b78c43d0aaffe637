// icon_memory_probe: downloads one icon with the server client in a fresh
// process and reports how much its peak memory grew while doing so.
//
//     icon_memory_probe WRITABLE WARM_URL ICON_URL NAME
//
// It first downloads WARM_URL (a small icon) so that the HTTP worker, curl
// and the picture codecs are loaded, then takes the resident size, fetches
// ICON_URL as the icon of game NAME, and, if the saved icon is ready, loads
// it the way a screen shows it. It prints one line:
//
//     peak_growth_kb=N saved=0|1 ready=0|1
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "server/PromotedIcon.h"
#include "server/VorloHTTPServiceX.h"
#include "../server/PumpUntilIdle.h"

namespace {

long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

long peakKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: icon_memory_probe WRITABLE WARM_URL ICON_URL NAME\n");
        return 2;
    }
    const std::string writable = std::string(argv[1]) + "/";
    loom::setLogToStderr(false);
    loom::FileUtils::shared().setWritablePath(writable);

    VorloHTTPServiceX* service = VorloHTTPServiceX::create();
    service->retain();
    service->productionBaseUrl = "http://127.0.0.1";  // the icons come over http here
    service->downLoadImageWithParams(argv[2], "warm-up");
    servertest::pumpUntilIdle();
    loom::AutoreleasePool::current().drain();

    const long before = residentKb();
    service->downLoadImageWithParams(argv[3], argv[4]);
    servertest::pumpUntilIdle();
    const std::string icon = writable + argv[4] + ".png";
    const bool saved = std::filesystem::exists(icon);
    const bool ready = PromotedIcon::isReady(icon);
    if (ready) loom::TextureCache::shared().addImage(icon);
    // The kernel updates the recorded peak lazily (when memory is unmapped,
    // for one); what is still mapped counts through the resident size.
    const long growth = std::max(peakKb(), residentKb()) - before;

    std::printf("peak_growth_kb=%ld saved=%d ready=%d\n", growth, saved ? 1 : 0, ready ? 1 : 0);
    return 0;
}
