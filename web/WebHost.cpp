#include "web/WebHost.h"

#include <emscripten.h>

#include <cstdio>
#include <cstring>

#include "host/HostCallbacks.h"

namespace silkora::web {

namespace {

EM_JS(int, jsHostCall, (const char* cls, const char* method, const char* sig, const char* args), {
    const host = (typeof window !== "undefined") && window.silkoraHost;
    if (!host || typeof host.call !== "function") return -1;
    try {
        const answer = host.call(UTF8ToString(cls), UTF8ToString(method), UTF8ToString(sig),
                                 JSON.parse(UTF8ToString(args)));
        return answer === undefined || answer === null ? -1 : (answer | 0);
    } catch (e) {
        console.error("silkoraHost:", e);
        return -1;
    }
});

EM_JS(void, jsHostFrameDrawn, (), {
    const host = (typeof window !== "undefined") && window.silkoraHost;
    if (host && typeof host.frameDrawn === "function") host.frameDrawn();
});

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

}  // namespace

std::string WebHost::argsToJson(const HostArgs& args) {
    std::string out = "[";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ',';
        const HostArg& a = args[i];
        switch (a.type) {
        case HostArg::Type::String:
            if (a.isNull) out += "null";
            else appendJsonString(out, a.text);
            break;
        case HostArg::Type::Bool: out += a.intValue ? "true" : "false"; break;
        case HostArg::Type::Float:
        case HostArg::Type::Double: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.17g", a.realValue);
            out += buf;
            break;
        }
        default: out += std::to_string(a.intValue); break;
        }
    }
    return out + "]";
}

HostResult WebHost::callStatic(const char* classPath, const char* method, const char* signature,
                               const HostArgs& args) {
    const int answer = jsHostCall(classPath, method, signature, argsToJson(args).c_str());
    if (answer < 0) return HostResult::missing();
    if (std::strcmp(method, "saveScreenshotToGallery") == 0) screenshotPending_ = true;
    HostResult result;
    result.found = true;
    result.intValue = answer;
    result.boolValue = answer != 0;
    return result;
}

void WebHost::afterFrameDrawn() {
    if (!screenshotPending_) return;
    screenshotPending_ = false;
    jsHostFrameDrawn();
}

}  // namespace silkora::web

// The page's host reports back: a callback by its short name with up to two
// arguments as texts (ints in decimal); `count` says how many are given.
extern "C" EMSCRIPTEN_KEEPALIVE int silkora_host_deliver(const char* name, int count, const char* a0,
                                                         const char* a1) {
    std::vector<std::string> args;
    if (count > 0) args.push_back(a0 ? a0 : "");
    if (count > 1) args.push_back(a1 ? a1 : "");
    return HostCallbacks::deliver(name ? name : "", args) ? 1 : 0;
}
