// HostCallbacks: what the host's reports do in the game. The JNI exports
// (Java_com_vorloapps_AdNetworks_AdsHandler_*) convert their arguments and
// call these; the desktop runner reaches the same code by short name:
//
//     HostCallbacks::deliver("interstitialReady", {"6", "game_start"});
//     HostCallbacks::deliver("showNativeMessageBox", {"Title", "Text"});
//
// Short names: interstitialReady (id, placement), interstitialFailedToLoad
// (id, placement), bannerLoaded (id), bannerFailedToLoad (id),
// showNativeMessageBox (title, text), rewardUser (), checkApplicationInstalled
// (installed), signInStatus (status), cloudDataReceived (data).
// All run on the engine's main thread.
#pragma once

#include <string>
#include <vector>

class HostCallbacks {
public:
    static void interstitialReady(int networkId, const char* placement);
    static void interstitialFailedToLoad(int networkId, const char* placement);
    static void bannerLoaded(int networkId);
    static void bannerFailedToLoad(int networkId);
    // Shows nothing unless both texts are present.
    static void showNativeMessageBox(const char* title, const char* message);
    static void rewardUser();
    static void checkApplicationInstalled(int installed);
    static void signInStatus(int status);
    // Game-services cloud data: read and ignored.
    static void cloudDataReceived(const char* data);

    // Runs the callback named `name` with its arguments as texts (ints in
    // decimal). False for an unknown name, a wrong argument count or an int
    // that does not parse; nothing is run then.
    static bool deliver(const std::string& name, const std::vector<std::string>& args);
};
