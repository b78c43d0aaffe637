package com.vorloapps.AdNetworks;

import android.Manifest;
import android.app.Activity;
import android.app.AlarmManager;
import android.app.AlertDialog;
import android.app.Notification;
import android.app.NotificationChannel;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.BroadcastReceiver;
import android.content.ContentValues;
import android.content.Context;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.graphics.Bitmap;
import android.net.ConnectivityManager;
import android.net.NetworkInfo;
import android.net.Uri;
import android.opengl.GLES20;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.provider.MediaStore;

import java.io.OutputStream;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The host's bridge class: every static method the native side calls, and
 * the natives through which the host reports back. Native code calls these
 * on the GL thread; reports go back on the GL thread too (queueEvent).
 *
 * No ad network, analytics or game-services SDK is linked, so each call has
 * a safe default: an ad request reports failure at once, so the mediation
 * falls through to the house ads; analytics sends nothing (nothing leaves
 * the app about the child).
 */
public final class AdsHandler {
    // The native side's numbers for the networks that report back.
    private static final int LEADBOLT = 2;
    private static final int PLAYHAVEN = 3;
    private static final int INMOBI = 4;
    private static final int HEYZAP = 5;
    private static final int ADMOB = 8;

    private static Activity activity;
    private static GLSurfaceView view;

    private AdsHandler() {}

    public static void attach(Activity a, GLSurfaceView v) {
        activity = a;
        view = v;
    }

    private static void onGlThread(Runnable r) {
        if (view != null) view.queueEvent(r);
    }

    // ---------------------------------------------------------------- analytics (nothing is sent)

    public static void GAStartServices(String propertyId) {}
    public static void GASendScreenMeasure(String screenName) {}
    public static void GASendEvent(String category, String action, String label) {}

    // ---------------------------------------------------------------- ad networks (none linked)

    public static void adMobInitializeBanner(String adUnitId) { onGlThread(() -> bannerFailedToLoad(ADMOB)); }
    public static void adMobHideBanner() {}
    public static void adMobPresentInterstaial() {}
    public static void initHZInterstitial(String tag, int publisherId) {
        onGlThread(() -> interstitialFailedToLoad(HEYZAP, tag));
    }
    public static void showHZInterstitial(String tag) {}
    public static void initHZIncentivizedAd() {}
    public static void showHZIncentivizedAd() {}
    public static void IM_InitBanner(String appId, long size) { onGlThread(() -> bannerFailedToLoad(INMOBI)); }
    public static void IM_InitInterstitial(String appId, long slot) {
        onGlThread(() -> interstitialFailedToLoad(INMOBI, ""));
    }
    public static void startLeadBoltServices(String sectionId) { onGlThread(() -> bannerFailedToLoad(LEADBOLT)); }
    public static void hideLeadBoltBannerAd() {}
    public static void startLeadBoltPushServices(String sectionId) {}
    public static void startLeadBoltAppWallServices(String sectionId) {}
    public static void adcolonyInitialize(String appId) {}
    public static void startAirPushAllAds() {}
    public static void startAirPushSmartAds() {}
    public static void initAppNextInterstitial() {}
    public static void showAppNextInterstitial() {}
    public static void showMobileCoreStickeez() {}
    public static void showMobileCoreInterstitial() {}
    public static void initializePHInterstial(String placement) {
        onGlThread(() -> interstitialFailedToLoad(PLAYHAVEN, placement));
    }
    public static void initStartAppInterstitial() {}
    public static void showStartAppInterstitial() {}
    public static void initializeVungle(String appId) {}
    public static void playVungleAd() {}
    public static void playIncentivizedVungleAd() {}

    // ---------------------------------------------------------------- device services

    public static boolean isApplicationInstalled(String packageName) {
        if (activity == null || packageName == null) return false;
        try {
            activity.getPackageManager().getPackageInfo(packageName, 0);
            return true;
        } catch (PackageManager.NameNotFoundException e) {
            return false;
        }
    }

    /** 2 when a network is connected (what the native side tests for), else 0. */
    @SuppressWarnings("deprecation")
    public static int NetworkIsPresent() {
        if (activity == null) return 0;
        ConnectivityManager cm = (ConnectivityManager) activity.getSystemService(Context.CONNECTIVITY_SERVICE);
        NetworkInfo info = cm == null ? null : cm.getActiveNetworkInfo();
        return info != null && info.isConnected() ? 2 : 0;
    }

    public static void rateApp(String argument) {
        if (activity == null) return;
        final String url = "market://details?id=" + activity.getPackageName();
        activity.runOnUiThread(() -> {
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
            } catch (RuntimeException e) {
                // no store app: nothing opens
            }
        });
    }

    // The camera button's picture while Android 6 to 9 asks the player for
    // the storage permission (from Android 10 MediaStore needs none; before
    // 6 it was granted at install).
    private static final int STORAGE_REQUEST = 1;
    private static ByteBuffer pendingPixels;
    private static int pendingWidth;
    private static int pendingHeight;
    private static String pendingName;

    /**
     * Called on the GL thread, so the frame on screen can be read here. Only
     * the read happens on it: the picture is made, turned the right way up
     * and encoded on the store's own thread.
     */
    public static void saveScreenshotToGallery(String name) {
        if (activity == null || view == null) return;
        final int w = view.getWidth();
        final int h = view.getHeight();
        if (w <= 0 || h <= 0) return;
        final ByteBuffer pixels = ByteBuffer.allocateDirect(w * h * 4).order(ByteOrder.nativeOrder());
        GLES20.glReadPixels(0, 0, w, h, GLES20.GL_RGBA, GLES20.GL_UNSIGNED_BYTE, pixels);
        if (needsStoragePermission()) {
            activity.runOnUiThread(() -> {
                pendingPixels = pixels;
                pendingWidth = w;
                pendingHeight = h;
                pendingName = name;
                activity.requestPermissions(new String[] {Manifest.permission.WRITE_EXTERNAL_STORAGE}, STORAGE_REQUEST);
            });
            return;
        }
        store(name, pixels, w, h);
    }

    private static boolean needsStoragePermission() {
        return Build.VERSION.SDK_INT >= 23 && Build.VERSION.SDK_INT <= 28
                && activity.checkSelfPermission(Manifest.permission.WRITE_EXTERNAL_STORAGE)
                        != PackageManager.PERMISSION_GRANTED;
    }

    /** The activity's answer to a permission request (UI thread): a waiting picture is stored or dropped. */
    public static void onRequestPermissionsResult(int requestCode, String[] permissions, int[] results) {
        if (requestCode != STORAGE_REQUEST) return;
        ByteBuffer pixels = pendingPixels;
        String name = pendingName;
        pendingPixels = null;
        pendingName = null;
        boolean granted = results.length > 0 && results[0] == PackageManager.PERMISSION_GRANTED;
        if (granted && pixels != null) store(name, pixels, pendingWidth, pendingHeight);
    }

    /** The frame as read (GL rows run bottom up) made into a picture the right way up. */
    private static Bitmap upright(ByteBuffer pixels, int w, int h) {
        final Bitmap asRead = Bitmap.createBitmap(w, h, Bitmap.Config.ARGB_8888);
        pixels.rewind();
        asRead.copyPixelsFromBuffer(pixels);
        final android.graphics.Matrix m = new android.graphics.Matrix();
        m.preScale(1, -1);
        return Bitmap.createBitmap(asRead, 0, 0, w, h, m, false);
    }

    private static void store(String name, ByteBuffer pixels, int w, int h) {
        new Thread(() -> {
            Bitmap picture = upright(pixels, w, h);
            ContentValues values = new ContentValues();
            values.put(MediaStore.Images.Media.DISPLAY_NAME, name + ".png");
            values.put(MediaStore.Images.Media.MIME_TYPE, "image/png");
            Uri uri = activity.getContentResolver().insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, values);
            if (uri == null) return;
            try (OutputStream out = activity.getContentResolver().openOutputStream(uri)) {
                if (out != null) picture.compress(Bitmap.CompressFormat.PNG, 100, out);
            } catch (java.io.IOException e) {
                activity.getContentResolver().delete(uri, null, null);
            }
        }, "screenshot").start();
    }

    /**
     * The daily bonus reminder. From Android 13 a reminder needs the
     * notification permission, which a children's app asks for only where a
     * parent answers; the game opens no parental screen, so it never asks:
     * a parent can switch the app's notifications on in the system settings,
     * and until then no reminder is set.
     */
    public static void NN_setupLocalNotifications(String title, String message, int delaySeconds) {
        if (activity == null) return;
        if (Build.VERSION.SDK_INT >= 33
                && activity.checkSelfPermission(Manifest.permission.POST_NOTIFICATIONS)
                        != PackageManager.PERMISSION_GRANTED) {
            return;
        }
        Intent intent = new Intent(activity, NotificationReceiver.class)
                .putExtra("title", title).putExtra("message", message);
        PendingIntent pending = PendingIntent.getBroadcast(activity, 0, intent,
                PendingIntent.FLAG_UPDATE_CURRENT | PendingIntent.FLAG_IMMUTABLE);
        AlarmManager alarms = (AlarmManager) activity.getSystemService(Context.ALARM_SERVICE);
        if (alarms != null) alarms.set(AlarmManager.RTC, System.currentTimeMillis() + delaySeconds * 1000L, pending);
    }

    /** Posts the reminder when its alarm goes off. */
    public static final class NotificationReceiver extends BroadcastReceiver {
        @Override
        @SuppressWarnings("deprecation")
        public void onReceive(Context context, Intent intent) {
            NotificationManager nm = (NotificationManager) context.getSystemService(Context.NOTIFICATION_SERVICE);
            if (nm == null) return;
            Notification.Builder b;
            if (Build.VERSION.SDK_INT >= 26) {
                nm.createNotificationChannel(new NotificationChannel("reminders", "Reminders",
                        NotificationManager.IMPORTANCE_DEFAULT));
                b = new Notification.Builder(context, "reminders");
            } else {
                b = new Notification.Builder(context);
            }
            Intent open = context.getPackageManager().getLaunchIntentForPackage(context.getPackageName());
            if (open != null) {
                b.setContentIntent(PendingIntent.getActivity(context, 0, open, PendingIntent.FLAG_IMMUTABLE));
            }
            b.setSmallIcon(android.R.drawable.star_on)
                    .setContentTitle(intent.getStringExtra("title"))
                    .setContentText(intent.getStringExtra("message"))
                    .setAutoCancel(true);
            nm.notify(1, b.build());
        }
    }

    /** The engine's message box, as a dialog; its button closes it and tells the native side. */
    public static void showMessageBox(String title, String message) {
        if (activity == null) return;
        activity.runOnUiThread(() -> new AlertDialog.Builder(activity)
                .setTitle(title)
                .setMessage(message)
                .setCancelable(false)
                .setPositiveButton(android.R.string.ok, (dialog, which) -> onGlThread(AdsHandler::messageBoxClosed))
                .show());
    }

    // ---------------------------------------------------------------- reports into native code (GL thread)

    public static native void interstitialReady(int networkId, String placement);
    public static native void interstitialFailedToLoad(int networkId, String placement);
    public static native void bannerLoaded(int networkId);
    public static native void bannerFailedToLoad(int networkId);
    public static native void showNativeMessageBox(String title, String message);
    public static native void rewardUser();
    public static native void checkApplicationInstalled(int installed);
    public static native void signInStatus(int status);
    public static native void messageBoxClosed();
}
