package org.loom.harness;

import com.vorloapps.AdNetworks.AdsHandler;
import java.util.List;
import org.loom.engine.LoomRenderer;

/**
 * A second launch over the writable folder the hosted run left behind, on
 * the same day: the first session is over and no bonus is due, so no
 * reminder is scheduled; everything else of launch happens again.
 *
 * Arguments: library path, resource root, the hosted run's writable folder.
 */
public final class RelaunchRun {
    public static void main(String[] args) {
        List<String> calls = AdsHandler.CALLS;
        Frames.load(args);
        LoomRenderer renderer = new LoomRenderer();
        renderer.nativeInit(768, 1024);
        Frames.run(renderer, 10);
        Check.inOrder(calls, "GAStartServices|UA-00000000-00", "GASendScreenMeasure|Home Screen",
                "adMobInitializeBanner|000000000000000");
        for (String c : calls) {
            Check.isTrue(!c.startsWith("NN_setupLocalNotifications"), "no reminder on a later launch: " + calls);
        }
        System.out.println("HARNESS OK relaunch");
    }
}
