#include "desktop/DesktopHost.h"

#include <algorithm>
#include <cstdlib>

#include "desktop/Folders.h"
#include "engine/base/Log.h"

namespace silkora::desktop {
namespace {

struct Triple {
    const char* classPath;
    const char* method;
    const char* signature;
    // An argument that is an account secret: recorded as hidden, never in
    // the clear (the events file is shared freely).
    int secretArg = -1;
};

const char* const kHiddenArg = "(hidden)";

const char* const kBridge = "com/vorloapps/AdNetworks/AdsHandler";
const char* const kChartboost = "org/loom/chartboost/ChartboostBridge";
const char* const kActivity = "org/loom/engine/LoomActivity";

// Every static method the Android host offers the game.
const Triple kHostMethods[] = {
    {kBridge, "GAStartServices", "(Ljava/lang/String;)V"},
    {kBridge, "GASendScreenMeasure", "(Ljava/lang/String;)V"},
    {kBridge, "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {kBridge, "adMobInitializeBanner", "(Ljava/lang/String;)V"},
    {kBridge, "adMobHideBanner", "()V"},
    {kBridge, "adMobPresentInterstaial", "()V"},
    {kBridge, "initHZInterstitial", "(Ljava/lang/String;I)V"},
    {kBridge, "showHZInterstitial", "(Ljava/lang/String;)V"},
    {kBridge, "initHZIncentivizedAd", "()V"},
    {kBridge, "showHZIncentivizedAd", "()V"},
    {kBridge, "IM_InitBanner", "(Ljava/lang/String;J)V"},
    {kBridge, "startLeadBoltServices", "(Ljava/lang/String;)V"},
    {kBridge, "hideLeadBoltBannerAd", "()V"},
    {kBridge, "startLeadBoltPushServices", "(Ljava/lang/String;)V"},
    {kBridge, "startLeadBoltAppWallServices", "(Ljava/lang/String;)V"},
    {kBridge, "IM_InitInterstitial", "(Ljava/lang/String;J)V"},
    {kBridge, "adcolonyInitialize", "(Ljava/lang/String;)V"},
    {kBridge, "startAirPushAllAds", "()V"},
    {kBridge, "startAirPushSmartAds", "()V"},
    {kBridge, "initAppNextInterstitial", "()V"},
    {kBridge, "showAppNextInterstitial", "()V"},
    {kBridge, "showMobileCoreStickeez", "()V"},
    {kBridge, "showMobileCoreInterstitial", "()V"},
    {kBridge, "initializePHInterstial", "(Ljava/lang/String;)V"},
    {kBridge, "initStartAppInterstitial", "()V"},
    {kBridge, "showStartAppInterstitial", "()V"},
    {kBridge, "initializeVungle", "(Ljava/lang/String;)V"},
    {kBridge, "playVungleAd", "()V"},
    {kBridge, "playIncentivizedVungleAd", "()V"},
    {kBridge, "isApplicationInstalled", "(Ljava/lang/String;)Z"},
    {kBridge, "NN_setupLocalNotifications", "(Ljava/lang/String;Ljava/lang/String;I)V"},
    {kBridge, "NetworkIsPresent", "()I"},
    {kBridge, "rateApp", "(Ljava/lang/String;)V"},
    {kBridge, "saveScreenshotToGallery", "(Ljava/lang/String;)V"},
    {kChartboost, "startSession", "(Ljava/lang/String;Ljava/lang/String;)V", 1},  // app id, signature
    {kChartboost, "cacheInterstitial", "(Ljava/lang/String;)V"},
    {kChartboost, "showInterstitial", "(Ljava/lang/String;)V"},
    {kChartboost, "cacheMoreApps", "()V"},
    {kChartboost, "showMoreApps", "()V"},
    {kActivity, "openURL", "(Ljava/lang/String;)V"},
};

// A picture name becomes one file name: no folders, nothing hidden.
std::string safeFileName(const std::string& name) {
    std::string out;
    for (char c : name) out += (c == '/' || c == '\\') ? '_' : c;
    while (!out.empty() && out[0] == '.') out.erase(0, 1);
    return out.empty() ? "picture" : out;
}

}  // namespace

const Triple* findTriple(const std::string& classPath, const std::string& method, const std::string& signature) {
    for (const Triple& t : kHostMethods) {
        if (classPath == t.classPath && method == t.method && signature == t.signature) return &t;
    }
    return nullptr;
}

bool DesktopHost::knows(const std::string& classPath, const std::string& method,
                        const std::string& signature) {
    return findTriple(classPath, method, signature) != nullptr;
}

std::string DesktopHost::defaultPicturesDir() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/Pictures";
}

HostResult DesktopHost::callStatic(const char* classPath, const char* method,
                                  const char* signature, const HostArgs& args) {
    HostResult answer;
    const Triple* triple = findTriple(classPath, method, signature);
    answer.found = triple != nullptr;

    JsonValue record = JsonValue::object();
    record.set("class", classPath).set("method", method).set("sig", signature);
    JsonValue list = JsonValue::array();
    for (size_t i = 0; i < args.size(); ++i) {
        const HostArg& a = args[i];
        if (triple && static_cast<int>(i) == triple->secretArg) {
            list.push(JsonValue(kHiddenArg));
            continue;
        }
        switch (a.type) {
        case HostArg::Type::String: list.push(a.isNull ? JsonValue() : JsonValue(a.text)); break;
        case HostArg::Type::Bool: list.push(a.intValue != 0); break;
        case HostArg::Type::Float:
        case HostArg::Type::Double: list.push(a.realValue); break;
        default: list.push(static_cast<long long>(a.intValue)); break;
        }
    }
    record.set("args", std::move(list));
    if (!answer.found) record.set("missing", true);
    if (recorder_) recorder_(record);
    if (!answer.found) return answer;

    const std::string name = method;
    auto stringArg = [&](size_t i) -> std::string {
        return i < args.size() && args[i].type == HostArg::Type::String ? args[i].text : "";
    };
    if (name == "NetworkIsPresent") {
        answer.intValue = config_.network;
    } else if (name == "isApplicationInstalled") {
        const std::string pkg = stringArg(0);
        answer.boolValue = std::find(config_.installed.begin(), config_.installed.end(), pkg) !=
                           config_.installed.end();
    } else if (name == "saveScreenshotToGallery") {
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
