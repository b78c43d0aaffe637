#include "desktop/DesktopHost.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"

namespace silkora::desktop {
namespace {

const char* const kBridge = "com/vorloapps/AdNetworks/AdsHandler";

struct Triple {
    const char* method;
    const char* signature;
};

// Every static method of the bridge class that the game may call.
const Triple kBridgeMethods[] = {
    {"GAStartServices", "(Ljava/lang/String;)V"},
    {"GASendScreenMeasure", "(Ljava/lang/String;)V"},
    {"GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"adMobInitializeBanner", "(Ljava/lang/String;)V"},
    {"adMobHideBanner", "()V"},
    {"adMobPresentInterstaial", "()V"},
    {"initHZInterstitial", "(Ljava/lang/String;I)V"},
    {"showHZInterstitial", "(Ljava/lang/String;)V"},
    {"initHZIncentivizedAd", "()V"},
    {"showHZIncentivizedAd", "()V"},
    {"IM_InitBanner", "(Ljava/lang/String;J)V"},
    {"startLeadBoltServices", "(Ljava/lang/String;)V"},
    {"hideLeadBoltBannerAd", "()V"},
    {"startLeadBoltPushServices", "(Ljava/lang/String;)V"},
    {"startLeadBoltAppWallServices", "(Ljava/lang/String;)V"},
    {"IM_InitInterstitial", "(Ljava/lang/String;J)V"},
    {"adcolonyInitialize", "(Ljava/lang/String;)V"},
    {"startAirPushAllAds", "()V"},
    {"startAirPushSmartAds", "()V"},
    {"initAppNextInterstitial", "()V"},
    {"showAppNextInterstitial", "()V"},
    {"showMobileCoreStickeez", "()V"},
    {"showMobileCoreInterstitial", "()V"},
    {"initializePHInterstial", "(Ljava/lang/String;)V"},
    {"initStartAppInterstitial", "()V"},
    {"showStartAppInterstitial", "()V"},
    {"initializeVungle", "(Ljava/lang/String;)V"},
    {"playVungleAd", "()V"},
    {"playIncentivizedVungleAd", "()V"},
    {"isApplicationInstalled", "(Ljava/lang/String;)Z"},
    {"NN_setupLocalNotifications", "(Ljava/lang/String;Ljava/lang/String;I)V"},
    {"NetworkIsPresent", "()I"},
    {"rateApp", "(Ljava/lang/String;)V"},
    {"saveScreenshotToGallery", "(Ljava/lang/String;)V"},
};

bool isFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Creates a folder and its parents; true if it exists afterwards.
bool makeFolders(const std::string& path) {
    if (path.empty()) return false;
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string part = path.substr(0, i);
            mkdir(part.c_str(), 0755);
        }
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A picture name becomes one file name: no folders, nothing hidden.
std::string safeFileName(const std::string& name) {
    std::string out;
    for (char c : name) out += (c == '/' || c == '\\') ? '_' : c;
    while (!out.empty() && out[0] == '.') out.erase(0, 1);
    return out.empty() ? "picture" : out;
}

}  // namespace

bool DesktopHost::knows(const std::string& classPath, const std::string& method,
                        const std::string& signature) {
    if (classPath == kBridge) {
        return std::any_of(std::begin(kBridgeMethods), std::end(kBridgeMethods), [&](const Triple& t) {
            return method == t.method && signature == t.signature;
        });
    }
    // The activity's URL opener lives on whatever class the host's activity is.
    return method == "openURL" && signature == "(Ljava/lang/String;)V";
}

std::string DesktopHost::defaultPicturesDir() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/Pictures";
}

HostAnswer DesktopHost::call(const std::string& classPath, const std::string& method,
                             const std::string& signature, const std::vector<HostValue>& args) {
    HostAnswer answer;
    answer.found = knows(classPath, method, signature);

    JsonValue record = JsonValue::object();
    record.set("class", classPath).set("method", method).set("sig", signature);
    JsonValue list = JsonValue::array();
    for (const auto& a : args) {
        if (a.kind == HostValue::Kind::String) list.push(a.text);
        else list.push(static_cast<long long>(a.number));
    }
    record.set("args", std::move(list));
    if (!answer.found) record.set("missing", true);
    if (recorder_) recorder_(record);
    if (!answer.found) return answer;

    auto stringArg = [&](size_t i) -> std::string {
        return i < args.size() && args[i].kind == HostValue::Kind::String ? args[i].text : "";
    };
    if (method == "NetworkIsPresent") {
        answer.value = config_.network;
    } else if (method == "isApplicationInstalled") {
        const std::string pkg = stringArg(0);
        answer.value = std::find(config_.installed.begin(), config_.installed.end(), pkg) !=
                       config_.installed.end();
    } else if (method == "saveScreenshotToGallery") {
        pendingSaves_.push_back(stringArg(0));
    }
    return answer;
}

std::string DesktopHost::nextPicturePath(const std::string& name) const {
    const std::string base = config_.picturesDir + "/" + safeFileName(name);
    std::string path = base + ".png";
    for (int n = 2; isFile(path); ++n) path = base + "-" + std::to_string(n) + ".png";
    return path;
}

void DesktopHost::afterFrameDrawn() {
    if (pendingSaves_.empty()) return;
    std::vector<std::string> saves;
    saves.swap(pendingSaves_);
    for (const auto& name : saves) {
        if (!makeFolders(config_.picturesDir)) {
            loom::log("desktop host: cannot create the pictures folder %s", config_.picturesDir.c_str());
            continue;
        }
        const std::string path = nextPicturePath(name);
        if (saver_ && saver_(path)) {
            lastSaved_ = path;
            loom::log("desktop host: saved %s", path.c_str());
        } else {
            loom::log("desktop host: could not save %s", path.c_str());
        }
    }
}

}  // namespace silkora::desktop
