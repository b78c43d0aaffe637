// bench_icon_frames: how long the frames last while a document's promoted
// game icons arrive, with the real HTTP client, a loopback server and the
// picture workers. It prints, for 100 ordinary icons and then for 100
// picture bombs (64 x 64 headers whose image data inflates to about
// 1,000 MiB each, 1 MB files), the longest frame (wall time, and the frame
// thread's own CPU, which a busy machine does not inflate), the frames run,
// the time until every icon was handled and how many were saved.
//
//     build/release/bench/bench_icon_frames [BOMB_MIB]
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/platform/curl/CurlHttpBackend.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Image.h"
#include "server/VorloHTTPServiceX.h"
#include "../../tests/support/PngBomb.h"
#include "../../tests/support/PythonServer.h"

namespace {

constexpr int kIcons = 100;

// CPU time of the calling thread: a frame's own work, whatever else the
// machine is doing.
double threadCpuMs() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double cpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

std::string document(const std::string& base, const std::string& icon, const std::string& prefix) {
    std::string games;
    for (int i = 0; i < kIcons; ++i) {
        if (i) games += ",";
        games += "{\"priority\":" + std::to_string(i) + ",\"gameImpl\":{\"gameImplementationName\":\"" + prefix +
                 std::to_string(i) + "\",\"icon\":\"" + base + "/" + icon + "\"}}";
    }
    return "{\"crossPromo\":{\"crossPromoDetails\":[" + games + "]}}";
}

void run(const char* label, VorloHTTPServiceX* service, const std::string& base, const std::string& icon,
         const std::string& writable, const std::string& prefix) {
    auto* director = loom::Director::sharedDirector();
    director->setDrawingEnabled(false);
    const double cpuBefore = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    service->parseResponseFromFile(document(base, icon, prefix), 2);
    double longest = 0, longestCpu = 0;
    int frames = 0;
    while (loom::HttpClient::shared()->pendingCount() > 0 || VorloHTTPServiceX::iconsInProgress() > 0) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuMs();
        director->mainLoop(1.0f / 60);
        loom::AutoreleasePool::current().drain();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        longest = std::max(longest, ms);
        longestCpu = std::max(longestCpu, threadCpuMs() - c0);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the rest of a frame's time
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(10)) break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int saved = 0;
    for (int i = 0; i < kIcons; ++i) saved += std::filesystem::exists(writable + prefix + std::to_string(i) + ".png");
    std::printf("%-24s longest frame %7.2f ms (its CPU %6.2f ms)  frames %4d  all handled after %5.2f s  "
                "process CPU %5.2f s  saved %d/%d\n",
                label, longest, longestCpu, frames, seconds, cpuSeconds() - cpuBefore, saved, kIcons);
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t bombMiB = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000;
    loom::HttpClient::shared()->setBackend(std::make_unique<loom::CurlHttpBackend>());
    const std::string root = std::filesystem::temp_directory_path() / ("bench-icons-" + std::to_string(::getpid()));
    const std::string served = root + "/served";
    const std::string writable = root + "/writable/";
    std::filesystem::create_directories(served);
    std::filesystem::create_directories(writable);

    // An ordinary icon: 64 x 64 as the engine writes it.
    std::vector<uint8_t> pixels(64 * 64 * 4, 0x80);
    loom::Image plain;
    plain.initWithRawRGBA(pixels.data(), 64, 64, false);
    plain.saveToPNG(served + "/plain.png", false);
    const std::vector<uint8_t> bomb = test_support::pngBomb(64, bombMiB);
    writeBytes(served + "/bomb.png", bomb);

    test_support::PythonServer server(std::string(SILKORA_SOURCE_DIR) + "/tests/unit/sdk/server/document_server.py",
                                      {served});
    if (server.port() == 0) {
        std::fprintf(stderr, "the loopback server did not start\n");
        return 1;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    loom::setLogToStderr(false);
    loom::FileUtils::shared().setWritablePath(writable);
    VorloHTTPServiceX* service = VorloHTTPServiceX::create();
    service->retain();
    service->productionBaseUrl = base;

    std::printf("%d icons per run; the bomb is %zu bytes, inflating to %zu MiB\n", kIcons, bomb.size(), bombMiB);
    // What one bomb costs the worker that decodes it.
    const double cpu0 = cpuSeconds();
    for (int i = 0; i < 10; ++i) {
        loom::Image decoded;
        decoded.initWithData(bomb.data(), bomb.size());
    }
    std::printf("one bomb decoded: %.2f ms of CPU\n", (cpuSeconds() - cpu0) * 100.0);
    run("100 ordinary icons", service, base, "plain.png", writable, "plain");
    run("100 inflate-bomb icons", service, base, "bomb.png", writable, "bomb");

    service->release();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
