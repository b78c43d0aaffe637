package org.loom.chartboost;

/**
 * The Java end of the native Chartboost client (ChartboostX). Native code
 * calls these static methods; the app installs a Client that drives the
 * Chartboost SDK. Without a client every call is dropped.
 *
 * <pre>
 *   startSession(String appId, String appSignature)   (Ljava/lang/String;Ljava/lang/String;)V
 *   cacheInterstitial(String location)                (Ljava/lang/String;)V
 *   showInterstitial(String location)                 (Ljava/lang/String;)V
 *   cacheMoreApps()                                   ()V
 *   showMoreApps()                                    ()V
 * </pre>
 */
public class ChartboostBridge {
    public interface Client {
        void startSession(String appId, String appSignature);
        void cacheInterstitial(String location);
        void showInterstitial(String location);
        void cacheMoreApps();
        void showMoreApps();
    }

    private static Client client;

    public static void setClient(Client c) {
        client = c;
    }

    public static void startSession(String appId, String appSignature) {
        Client c = client;
        if (c != null) c.startSession(appId, appSignature);
    }

    public static void cacheInterstitial(String location) {
        Client c = client;
        if (c != null) c.cacheInterstitial(location);
    }

    public static void showInterstitial(String location) {
        Client c = client;
        if (c != null) c.showInterstitial(location);
    }

    public static void cacheMoreApps() {
        Client c = client;
        if (c != null) c.cacheMoreApps();
    }

    public static void showMoreApps() {
        Client c = client;
        if (c != null) c.showMoreApps();
    }
}
