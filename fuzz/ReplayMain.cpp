// Runs a fuzz target over the files and folders named on the command line,
// each input once, for compilers without libFuzzer. It takes the few libFuzzer
// flags the tests use, with the same meaning, and ignores the others:
//   -timeout=S        an input running longer than S seconds fails the run
//   -rss_limit_mb=N   a peak resident size above N MB fails the run
//   -malloc_limit_mb=N  an allocation above N MB fails the run (under
//                     AddressSanitizer its own max_allocation_size_mb does
//                     this, so the flag is left to it there)
// Each input's time and the peak so far are printed, so a slow or greedy
// input shows itself even while under the limits.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

#if defined(__SANITIZE_ADDRESS__)
#define SILKORA_REPLAY_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SILKORA_REPLAY_UNDER_ASAN 1
#endif
#endif

namespace {

const char* current = "";

void onTimeout(int) {
    const char prefix[] = "replay: timed out on ";
    (void)!write(2, prefix, sizeof prefix - 1);
    (void)!write(2, current, std::strlen(current));
    (void)!write(2, "\n", 1);
    _exit(70);
}

long peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

#ifndef SILKORA_REPLAY_UNDER_ASAN
size_t mallocLimit = 0;  // bytes; 0 until the flags are read

void checkAllocation(size_t bytes) {
    if (mallocLimit == 0 || bytes <= mallocLimit) return;
    char text[160];
    const int n = std::snprintf(text, sizeof text, "replay: an allocation of %zu MB is above the limit of %zu MB on ",
                                bytes >> 20, mallocLimit >> 20);
    (void)!write(2, text, static_cast<size_t>(n));
    (void)!write(2, current, std::strlen(current));
    (void)!write(2, "\n", 1);
    _exit(71);
}
#endif

}  // namespace

#ifndef SILKORA_REPLAY_UNDER_ASAN
// The C library's allocator, wrapped so that one allocation above the limit
// ends the run as libFuzzer's -malloc_limit_mb would (C++'s new comes here too).
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* malloc(size_t n) noexcept {
    checkAllocation(n);
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t count, size_t n) noexcept {
    if (n != 0 && count > SIZE_MAX / n) return nullptr;
    checkAllocation(count * n);
    return __libc_calloc(count, n);
}
extern "C" void* realloc(void* p, size_t n) noexcept {
    checkAllocation(n);
    return __libc_realloc(p, n);
}
#endif

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    unsigned timeout = 0;
    long rssLimit = 0;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("-timeout=", 0) == 0) timeout = static_cast<unsigned>(std::atoi(a.c_str() + 9));
        else if (a.rfind("-rss_limit_mb=", 0) == 0) rssLimit = std::atol(a.c_str() + 14);
#ifndef SILKORA_REPLAY_UNDER_ASAN
        else if (a.rfind("-malloc_limit_mb=", 0) == 0) mallocLimit = static_cast<size_t>(std::atol(a.c_str() + 17)) << 20;
#endif
        else if (a[0] == '-') continue;
        else if (std::filesystem::is_directory(a)) {
            std::vector<std::string> found;
            for (const auto& e : std::filesystem::directory_iterator(a))
                if (e.is_regular_file()) found.push_back(e.path().string());
            std::sort(found.begin(), found.end());
            inputs.insert(inputs.end(), found.begin(), found.end());
        } else inputs.push_back(a);
    }
    std::signal(SIGALRM, onTimeout);
    int failures = 0;
    for (const std::string& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        current = path.c_str();
        const auto start = std::chrono::steady_clock::now();
        alarm(timeout);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        alarm(0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long peak = peakMegabytes();
        std::printf("replay: %s: %zu bytes, %.3f s, peak %ld MB\n", path.c_str(), bytes.size(), seconds, peak);
        if (rssLimit > 0 && peak > rssLimit) {
            std::fprintf(stderr, "replay: %s: peak %ld MB is above %ld MB\n", path.c_str(), peak, rssLimit);
            ++failures;
        }
    }
    std::printf("replay: %zu inputs, %d over the limits\n", inputs.size(), failures);
    return failures == 0 ? 0 : 1;
}
