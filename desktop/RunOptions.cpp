#include "desktop/RunOptions.h"

#include <cerrno>
#include <cstdlib>

#include "desktop/SceneStart.h"

namespace silkora::desktop {
namespace {

bool parseInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    int64_t a = 0, b = 0;
    if (!parseInt64(s.substr(0, x), a) || !parseInt64(s.substr(x + 1), b)) return false;
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        const auto comma = s.find(',', start);
        const auto end = comma == std::string::npos ? s.size() : comma;
        if (end > start) out.push_back(s.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

std::string usageText() {
    return "usage: silkora [--size WxH] [--dpi N]\n"
           "       silkora --headless [--size WxH] [--dpi N] [--script FILE] [--events FILE] [--shots DIR]\n"
           "               [--writable DIR] [--resources DIR] [--network N]\n"
           "               [--installed PKG,PKG] [--clock-ms N] [--start SCENE] [--draw-on-shots]\n"
           "Plays Silkora in a window (default frame 600x800), or headless with a fixed\n"
           "1/60 s frame step, driven by a script. --dpi is the screen's density in pixels\n"
           "per inch (default: a typical screen of the frame's size). --events,\n"
           "--writable, --resources, --network, --installed and --clock-ms work in the\n"
           "window too. --start, a\n"
           "testing aid, starts at a scene with the game state that reaches it.\n"
           "--draw-on-shots draws the screen only for a script's shots (faster runs).\n"
           "Exit status: 0 done, 1 an expect-scene or press failed, 2 usage or script\n"
           "error, 3 no GL context or window, 128+N ended by signal N (SIGINT, SIGTERM).\n";
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    RunOptions& o = r.options;
    auto fail = [&](const std::string& message) {
        r.ok = false;
        r.error = message;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInline = false;
        if (arg.rfind("--", 0) == 0) {
            const auto eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInline = true;
            }
        }
        auto takeValue = [&]() -> bool {
            if (hasInline) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        auto flag = [&](bool& target) -> bool {
            if (hasInline) return false;
            target = true;
            return true;
        };

        if (arg == "--headless") {
            if (!flag(o.headless)) return fail("--headless takes no value");
        } else if (arg == "--draw-on-shots") {
            if (!flag(o.drawOnShots)) return fail("--draw-on-shots takes no value");
        } else if (arg == "--help" || arg == "-h") {
            if (!flag(o.help)) return fail(arg + " takes no value");
        } else if (arg == "--size") {
            if (!takeValue()) return fail("--size needs WxH");
            if (!parseSize(value, o.width, o.height))
                return fail("--size wants WIDTHxHEIGHT in pixels (e.g. 1080x1920), got '" + value + "'");
        } else if (arg == "--dpi") {
            int64_t n = 0;
            if (!takeValue() || !parseInt64(value, n) || n < 1 || n > 10000)
                return fail("--dpi needs pixels per inch, 1 to 10000");
            o.dpi = static_cast<int>(n);
        } else if (arg == "--script" || arg == "--events" || arg == "--shots" ||
                   arg == "--writable" || arg == "--resources") {
            if (!takeValue() || value.empty()) return fail(arg + " needs a path");
            std::string& target = arg == "--script"     ? o.script
                                  : arg == "--events"   ? o.events
                                  : arg == "--shots"    ? o.shots
                                  : arg == "--writable" ? o.writable
                                                        : o.resources;
            target = value;
        } else if (arg == "--network") {
            int64_t n = 0;
            if (!takeValue() || !parseInt64(value, n) || n < INT32_MIN || n > INT32_MAX)
                return fail("--network needs an integer");
            o.network = static_cast<int>(n);
        } else if (arg == "--installed") {
            if (!takeValue()) return fail("--installed needs PKG,PKG");
            o.installed = splitList(value);
        } else if (arg == "--clock-ms") {
            int64_t n = 0;
            if (!takeValue() || !parseInt64(value, n) || n < 0)
                return fail("--clock-ms needs milliseconds since 1970");
            o.clockMs = n;
        } else if (arg == "--start") {
            if (!takeValue() || !SceneStart::isKnown(value)) {
                std::string known;
                for (const auto& n : SceneStart::names()) known += (known.empty() ? "" : ", ") + n;
                return fail("--start needs a scene: " + known);
            }
            o.start = value;
        } else {
            return fail("unknown argument '" + args[i] + "'");
        }
    }
    if (!o.headless && o.drawOnShots) return fail("--draw-on-shots needs --headless");
    if (!o.headless && (!o.script.empty() || !o.shots.empty() || !o.start.empty()))
        return fail("--script, --shots and --start need --headless");
    r.ok = true;
    return r;
}

}  // namespace silkora::desktop
