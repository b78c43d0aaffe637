// Decodes each picture file named on the command line twice: with the
// engine (loom::Image, and its header read) and with stb_image, an
// independent decoder, and prints one tab-separated line per file
// ("FILE=OTHER" takes stb's decode of OTHER, a file of the same pixels, as
// the reference for FILE):
//
//   path  engine  reference  comparison  cpu-ms  peak-kB
//
// engine and reference are "WxH" or "refused: REASON"; the comparison is
// "same", "differs: ..." or "-" when one side refused. The engine's pixels are
// straight RGBA unless it says they are premultiplied; then the reference is
// premultiplied the same way before comparing. cpu-ms and peak-kB are the
// engine's alone: the thread's CPU time and the rise of the process's peak
// resident size while it reads the header and decodes.
//
// corpus_check.py gets the files and judges the lines.
#include "engine/services/Image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <time.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

long statusField(const char* name) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(name);
    while (std::getline(in, line))
        if (line.compare(0, n, name) == 0) return std::stol(line.substr(n));
    return -1;
}

// The peak resident size starts again from the current one (Linux 4.0 on).
bool resetPeak() {
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f) return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string compare(const loom::Image& img, const uint8_t* ref) {
    const size_t count = static_cast<size_t>(img.width()) * img.height();
    size_t differing = 0, first = 0;
    int worst = 0;
    for (size_t i = 0; i < count; ++i) {
        uint8_t want[4];
        std::memcpy(want, ref + i * 4, 4);
        if (img.isPremultiplied() && want[3] != 255) {
            for (int k = 0; k < 3; ++k) want[k] = static_cast<uint8_t>((want[k] * want[3] + 127) / 255);
        }
        const uint8_t* got = img.data() + i * 4;
        if (std::memcmp(got, want, 4) == 0) continue;
        if (differing++ == 0) first = i;
        for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(got[k] - want[k]));
    }
    if (differing == 0) return "same";
    const uint8_t* got = img.data() + first * 4;
    const uint8_t* want = ref + first * 4;
    char text[200];
    std::snprintf(text, sizeof text, "differs: %zu of %zu pixels, by up to %d; first at (%zu, %zu): %u %u %u %u, reference %u %u %u %u",
                  differing, count, worst, first % img.width(), first / img.width(), got[0], got[1], got[2], got[3],
                  want[0], want[1], want[2], want[3]);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (!resetPeak()) {
        std::fprintf(stderr, "picture corpus: cannot reset the peak resident size (/proc/self/clear_refs)\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i], referencePath = argv[i];
        const size_t split = path.rfind('=');
        if (split != std::string::npos && !std::ifstream(path)) {
            referencePath = path.substr(split + 1);
            path.resize(split);
        }
        const std::vector<uint8_t> bytes = readAll(path);

        resetPeak();
        const long before = statusField("VmRSS:");
        const double start = threadCpuMs();
        int peekW = 0, peekH = 0;
        const bool peeked = loom::Image::peekSize(bytes.data(), bytes.size(), peekW, peekH);
        loom::Image img;
        const bool decoded = img.initWithData(bytes.data(), bytes.size());
        const double cpu = threadCpuMs() - start;
        const long peak = statusField("VmHWM:") - before;

        std::string engine;
        if (decoded) {
            engine = std::to_string(img.width()) + "x" + std::to_string(img.height());
            if (!peeked || peekW != img.width() || peekH != img.height()) engine += " (header read disagrees)";
        } else {
            engine = "refused: " + oneLine(img.lastError());
        }

        const std::vector<uint8_t> referenceBytes = referencePath == path ? bytes : readAll(referencePath);
        int w = 0, h = 0, channels = 0;
        stbi_uc* ref = stbi_load_from_memory(referenceBytes.data(), static_cast<int>(referenceBytes.size()), &w, &h,
                                             &channels, 4);
        std::string reference = ref ? std::to_string(w) + "x" + std::to_string(h)
                                    : "refused: " + oneLine(stbi_failure_reason() ? stbi_failure_reason() : "?");
        std::string comparison = "-";
        if (decoded && ref) {
            comparison = (w == img.width() && h == img.height()) ? compare(img, ref) : "differs: size";
        }
        stbi_image_free(ref);
        std::printf("%s\t%s\t%s\t%s\t%.2f\t%ld\n", path.c_str(), engine.c_str(), reference.c_str(), comparison.c_str(), cpu,
                    peak);
    }
    return 0;
}
