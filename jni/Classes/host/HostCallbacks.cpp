/*
 * Turns reports from the host into calls on the shared ad service. Direct callers use the typed
 * functions; deliver reaches the same functions from texts, through a table that pairs each short
 * name with an argument count and a converter. The count is checked before the converter runs, and
 * integers are parsed before the callback is called, so a refused report has no effect. Cloud data
 * is the one report that goes no further.
 */
#include "host/HostCallbacks.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>

#include "ads/VorloAdServiceX.h"
#include "engine/base/Log.h"

namespace {

VorloAdServiceX* ads() { return VorloAdServiceX::sharedVorloAdServiceX(); }

// Accepts a decimal text only as a whole: "6" gives 6, while "6x" stops at the 'x' and fails.
// errno is cleared first because strtol sets it on overflow but never resets it. The INT_MIN and
// INT_MAX test matters where long is wider than int. On failure out keeps its old value.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

using Args = std::vector<std::string>;

// The converters index their arguments without looking at the size, so arity must cover every
// index that run uses. run returns false only when an argument does not parse.
struct Entry {
    std::size_t arity;
    std::function<bool(const Args&)> run;
};

// An entry taking one int.
Entry withInt(void (*callback)(int)) {
    return {1, [callback](const Args& a) {
                int v = 0;
                if (!parseInt(a[0], v)) return false;
                callback(v);
                return true;
            }};
}

// An entry taking an int and a text.
Entry withIntText(void (*callback)(int, const char*)) {
    return {2, [callback](const Args& a) {
                int v = 0;
                if (!parseInt(a[0], v)) return false;
                callback(v, a[1].c_str());
                return true;
            }};
}

// Built on the first call and kept for the life of the process. A new callback needs a row here
// before deliver can find it.
const std::map<std::string, Entry>& table() {
    static const std::map<std::string, Entry> entries = {
        {"interstitialReady", withIntText(&HostCallbacks::interstitialReady)},
        {"interstitialFailedToLoad", withIntText(&HostCallbacks::interstitialFailedToLoad)},
        {"bannerLoaded", withInt(&HostCallbacks::bannerLoaded)},
        {"bannerFailedToLoad", withInt(&HostCallbacks::bannerFailedToLoad)},
        {"showNativeMessageBox",
         {2, [](const Args& a) {
              HostCallbacks::showNativeMessageBox(a[0].c_str(), a[1].c_str());
              return true;
          }}},
        {"rewardUser",
         {0, [](const Args&) {
              HostCallbacks::rewardUser();
              return true;
          }}},
        {"checkApplicationInstalled", withInt(&HostCallbacks::checkApplicationInstalled)},
        {"signInStatus", withInt(&HostCallbacks::signInStatus)},
        {"cloudDataReceived",
         {1, [](const Args& a) {
              HostCallbacks::cloudDataReceived(a[0].c_str());
              return true;
          }}},
    };
    return entries;
}

}  // namespace

// A report without its placement names no list; it is dropped rather than
// handed on as a null text.
void HostCallbacks::interstitialReady(int networkId, const char* placement) {
    // Texts coming through deliver are never null, so this concerns direct callers. An empty
    // placement is still handed on.
    if (!placement) {
        loom::log("interstitialReady without a placement ignored");
        return;
    }
    ads()->NAS_InterstitialReady(networkId, placement);
}

void HostCallbacks::interstitialFailedToLoad(int networkId, const char* placement) {
    if (!placement) {
        loom::log("interstitialFailedToLoad without a placement ignored");
        return;
    }
    ads()->NAS_InterstitialFailedToLoad(networkId, placement);
}

void HostCallbacks::bannerLoaded(int networkId) { ads()->NAS_BannerLoaded(networkId); }

void HostCallbacks::bannerFailedToLoad(int networkId) { ads()->NAS_BannerFailedToLoad(networkId); }

void HostCallbacks::showNativeMessageBox(const char* title, const char* message) {
    ads()->NAS_showNativeMessageBox(title, message);
}

void HostCallbacks::rewardUser() { ads()->NAS_RewardUser(); }

// Any nonzero value counts as installed, so -1 and 2 both become true.
void HostCallbacks::checkApplicationInstalled(int installed) {
    ads()->NAS_checkApplicationInstalled(installed != 0);
}

void HostCallbacks::signInStatus(int status) { ads()->NAS_signInStatus(status); }

void HostCallbacks::cloudDataReceived(const char* data) { (void)data; }

// With {"6", "game_start"}, "interstitialReady" matches arity 2, parses 6 and calls the callback.
// With {"6"} alone it returns false before any conversion.
bool HostCallbacks::deliver(const std::string& name, const std::vector<std::string>& args) {
    const auto& entries = table();
    auto it = entries.find(name);
    if (it == entries.end() || it->second.arity != args.size()) return false;
    return it->second.run(args);
}
