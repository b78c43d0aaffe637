package com.vorloapps.AdNetworks;

import java.util.ArrayList;
import java.util.List;

/**
 * A recording stand-in for the app's bridge class: every static method the
 * native side calls appends "name|arg|arg..." to CALLS. The natives are the
 * reports the real host sends back.
 */
public class AdsHandler {
    public static final List<String> CALLS = new ArrayList<>();
    public static int networkStatus = 2;
    public static boolean installed = false;
    /** A method that throws after recording, to show native code clears it. */
    public static String throwFrom = "";

    private static void record(String method, Object... args) {
        StringBuilder sb = new StringBuilder(method);
        for (Object a : args) sb.append('|').append(a);
        CALLS.add(sb.toString());
    }

    // ---- analytics
    public static void GAStartServices(String propertyId) { record("GAStartServices", propertyId); }
    public static void GASendScreenMeasure(String screen) {
        record("GASendScreenMeasure", screen);
        if (throwFrom.equals("GASendScreenMeasure")) throw new IllegalStateException("host failure");
    }
    public static void GASendEvent(String category, String action, String label) {
        record("GASendEvent", category, action, label);
    }

    // ---- ad networks
    public static void adMobInitializeBanner(String adUnitId) { record("adMobInitializeBanner", adUnitId); }
    public static void adMobHideBanner() { record("adMobHideBanner"); }
    public static void adMobPresentInterstaial() { record("adMobPresentInterstaial"); }
    public static void initHZInterstitial(String tag, int id) { record("initHZInterstitial", tag, id); }
    public static void showHZInterstitial(String tag) { record("showHZInterstitial", tag); }
    public static void initHZIncentivizedAd() { record("initHZIncentivizedAd"); }
    public static void showHZIncentivizedAd() { record("showHZIncentivizedAd"); }
    public static void IM_InitBanner(String appId, long size) { record("IM_InitBanner", appId, size); }
    public static void IM_InitInterstitial(String appId, long slot) { record("IM_InitInterstitial", appId, slot); }
    public static void startLeadBoltServices(String section) { record("startLeadBoltServices", section); }
    public static void hideLeadBoltBannerAd() { record("hideLeadBoltBannerAd"); }
    public static void startLeadBoltPushServices(String section) { record("startLeadBoltPushServices", section); }
    public static void startLeadBoltAppWallServices(String section) { record("startLeadBoltAppWallServices", section); }
    public static void adcolonyInitialize(String appId) { record("adcolonyInitialize", appId); }
    public static void startAirPushAllAds() { record("startAirPushAllAds"); }
    public static void startAirPushSmartAds() { record("startAirPushSmartAds"); }
    public static void initAppNextInterstitial() { record("initAppNextInterstitial"); }
    public static void showAppNextInterstitial() { record("showAppNextInterstitial"); }
    public static void showMobileCoreStickeez() { record("showMobileCoreStickeez"); }
    public static void showMobileCoreInterstitial() { record("showMobileCoreInterstitial"); }
    public static void initializePHInterstial(String placement) { record("initializePHInterstial", placement); }
    public static void initStartAppInterstitial() { record("initStartAppInterstitial"); }
    public static void showStartAppInterstitial() { record("showStartAppInterstitial"); }
    public static void initializeVungle(String appId) { record("initializeVungle", appId); }
    public static void playVungleAd() { record("playVungleAd"); }
    public static void playIncentivizedVungleAd() { record("playIncentivizedVungleAd"); }

    // ---- device services
    public static boolean isApplicationInstalled(String pkg) {
        record("isApplicationInstalled", pkg);
        return installed;
    }
    public static void NN_setupLocalNotifications(String title, String message, int delay) {
        record("NN_setupLocalNotifications", title, message, delay);
    }
    public static int NetworkIsPresent() {
        record("NetworkIsPresent");
        return networkStatus;
    }
    public static void rateApp(String arg) { record("rateApp", arg); }
    public static void saveScreenshotToGallery(String name) { record("saveScreenshotToGallery", name); }

    // ---- reports into native code
    public static native void interstitialReady(int networkId, String placement);
    public static native void interstitialFailedToLoad(int networkId, String placement);
    public static native void bannerLoaded(int networkId);
    public static native void bannerFailedToLoad(int networkId);
    public static native void showNativeMessageBox(String title, String message);
    public static native void rewardUser();
    public static native void checkApplicationInstalled(int installed);
    public static native void signInStatus(int status);
}
