package org.loom.harness;

import com.android.googleplayservices.GameCenter;
import com.vorloapps.AdNetworks.AdsHandler;
import java.util.ArrayList;
import java.util.List;
import org.loom.chartboost.ChartboostBridge;
import org.loom.engine.LoomAudio;
import org.loom.engine.LoomRenderer;

/**
 * Loads the game into this JVM with the recording host classes present,
 * launches it through the renderer and checks what it asked of the host and
 * what the host's reports do.
 *
 * Arguments: library path, resource root, a fresh writable folder.
 */
public final class HostedRun {
    private static final int W = 768;
    private static final int H = 1024;

    public static void main(String[] args) {
        List<String> calls = AdsHandler.CALLS;
        ChartboostBridge.setClient(new ChartboostBridge.Client() {
            public void startSession(String id, String sig) { calls.add("CB.startSession|" + id + "|" + sig); }
            public void cacheInterstitial(String location) { calls.add("CB.cacheInterstitial|" + location); }
            public void showInterstitial(String location) { calls.add("CB.showInterstitial|" + location); }
            public void cacheMoreApps() { calls.add("CB.cacheMoreApps"); }
            public void showMoreApps() { calls.add("CB.showMoreApps"); }
        });

        Frames.load(args);
        LoomRenderer renderer = new LoomRenderer();
        // The host's first screen report throws: the native side must clear
        // the exception and go on launching.
        AdsHandler.throwFrom = "GASendScreenMeasure";

        // ---- launch
        renderer.nativeInit(W, H);
        Frames.run(renderer, 10);
        Check.isTrue(calls.size() > 0 && calls.get(0).equals("GAStartServices|UA-00000000-00"),
                "analytics starts first with the property id; calls were " + calls);
        Check.inOrder(calls,
                "GAStartServices|UA-00000000-00",
                "GASendScreenMeasure|Home Screen",
                "NN_setupLocalNotifications|Silkora|Collect your daily bonus NOW!|86460",
                "adMobInitializeBanner|000000000000000",
                "CB.cacheInterstitial|cb_rev_loop",
                "initHZInterstitial|main_menu|100000000",
                "CB.cacheMoreApps");
        Check.contains(calls, "CB.startSession|000000000000000000000000|0000000000000000000000000000000000000000");
        Check.isTrue(Check.count(calls, "GAStartServices|UA-00000000-00") == 1, "analytics started once");
        System.out.println("harness: launch calls " + calls);
        AdsHandler.throwFrom = "";

        // ---- a lost GL context: graphics come back, the game does not restart
        int before = calls.size();
        renderer.nativeInit(W, H);
        Frames.run(renderer, 5);
        Check.isTrue(Check.count(calls, "GAStartServices|UA-00000000-00") == 1, "no second launch");
        Check.isTrue(Check.count(calls, "GASendScreenMeasure|Home Screen") == 1, "main menu not rebuilt");
        Check.isTrue(calls.size() == before, "restoring graphics calls nothing: " + calls.subList(before, calls.size()));

        // ---- the music: the helper gets the unpacked file, looping, at full volume
        List<String> sound = LoomAudio.since(0);
        String music = "playMusic|" + args[1] + "/Images/Sounds/BGM.wav|true";
        Check.inOrder(sound, "setMusicVolume|1.0", "setEffectsVolume|1.0", music);
        Check.isTrue(Check.count(sound, music) == 1, "the music started once: " + sound);

        // ---- background and back: the music and the effects pause and go on
        int soundBefore = LoomAudio.CALLS.size();
        renderer.nativeOnPause();
        Frames.run(renderer, 3);
        Check.isTrue(LoomAudio.since(soundBefore).equals(List.of("pauseMusic", "pauseAllEffects")),
                "in the background the music and the effects pause: " + LoomAudio.since(soundBefore));
        renderer.nativeOnResume();
        Frames.run(renderer, 3);
        Check.isTrue(LoomAudio.since(soundBefore).equals(
                        List.of("pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects")),
                "back in front the music and the effects go on: " + LoomAudio.since(soundBefore));

        // ---- ready reports decide what the next screen shows (before any
        // message box covers the screen)
        AdsHandler.interstitialReady(6, "game_start");
        AdsHandler.interstitialReady(5, "game_start");
        int beforePlay = calls.size();
        // The play button sits at (0.25 W, 0.4 H) from the bottom left.
        Frames.tap(renderer, 0.25f * W, (1.0f - 0.4f) * H);
        Frames.seconds(renderer, 3.0);
        List<String> afterPlay = new ArrayList<>(calls.subList(beforePlay, calls.size()));
        boolean clicked = false;
        for (String c : LoomAudio.since(soundBefore)) {
            clicked |= c.equals("playEffect|" + args[1] + "/Images/Sounds/Sfx/Click.wav|false");
        }
        Check.isTrue(clicked, "the play button's click reached the helper: " + LoomAudio.since(soundBefore));
        Check.inOrder(afterPlay,
                "GASendScreenMeasure|Character Selection",
                "CB.showInterstitial|cb_rev_loop",
                "showHZInterstitial|main_menu");
        System.out.println("harness: after play " + afterPlay);

        // ---- reports that log or put up a message box (the test checks the lines)
        AdsHandler.checkApplicationInstalled(1);
        AdsHandler.checkApplicationInstalled(0);
        AdsHandler.signInStatus(0);
        AdsHandler.signInStatus(2);
        AdsHandler.signInStatus(7);
        AdsHandler.rewardUser();
        AdsHandler.showNativeMessageBox("Harness Title", "Harness Message");
        AdsHandler.showNativeMessageBox(null, "Not Shown");
        AdsHandler.interstitialFailedToLoad(5, "game_end");
        AdsHandler.interstitialFailedToLoad(5, null);
        AdsHandler.bannerLoaded(8);
        GameCenter.cloudDataReceived(0, "cloud data");
        GameCenter.cloudDataReceived(0, null);
        Frames.run(renderer, 2);

        // ---- a banner failure moves the rotation on
        AdsHandler.bannerFailedToLoad(8);
        Frames.run(renderer, 2);

        // ---- more touches, then the back key ends the game
        float[] xs = {100f, 200f};
        float[] ys = {100f, 200f};
        int[] ids = {1, 2};
        renderer.nativeTouchesBegin(1, 100f, 100f);
        renderer.nativeTouchesMove(ids, xs, ys);
        renderer.nativeTouchesCancel(ids, xs, ys);
        Frames.run(renderer, 2);
        Check.isTrue(!renderer.nativeKeyDown(12345), "an unknown key is not handled");
        Check.isTrue(renderer.nativeKeyDown(LoomRenderer.KEYCODE_BACK), "the back key is handled");
        Frames.run(renderer, 3);

        System.out.println("HARNESS OK hosted");
    }
}
