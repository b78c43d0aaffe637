package org.loom.harness;

import org.loom.engine.LoomRenderer;

/**
 * Loads the game with no host classes on the class path: every call into
 * the host must be a silent miss, and the game must still launch and play.
 *
 * Arguments: library path, resource root, a fresh writable folder.
 */
public final class BareRun {
    public static void main(String[] args) {
        try {
            Class.forName("com.vorloapps.AdNetworks.AdsHandler");
            Check.fail("the host class must not be on the class path for this run");
        } catch (ClassNotFoundException expected) {
            // as intended
        }
        Frames.load(args);
        LoomRenderer renderer = new LoomRenderer();
        renderer.nativeInit(768, 1024);
        Frames.run(renderer, 30);
        // Play, then let the character selection ask for its interstitial.
        Frames.tap(renderer, 0.25f * 768, 0.6f * 1024);
        Frames.seconds(renderer, 3.0);
        renderer.nativeInit(768, 1024);
        Frames.run(renderer, 5);
        renderer.nativeOnPause();
        renderer.nativeOnResume();
        Frames.run(renderer, 5);
        System.out.println("HARNESS OK bare");
    }
}
