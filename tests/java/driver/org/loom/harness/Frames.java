package org.loom.harness;

import org.loom.engine.LoomRenderer;

/** Drives the renderer the way a GL surface would. */
final class Frames {
    private Frames() {}

    static void run(LoomRenderer renderer, int count) {
        for (int i = 0; i < count; i++) renderer.nativeRender();
    }

    static void seconds(LoomRenderer renderer, double s) {
        run(renderer, (int) Math.ceil(s * 60.0));
    }

    static void tap(LoomRenderer renderer, float x, float y) {
        renderer.nativeTouchesBegin(0, x, y);
        run(renderer, 1);
        renderer.nativeTouchesEnd(0, x, y);
        run(renderer, 1);
    }

    static void load(String[] args) {
        if (args.length < 3) Check.fail("usage: <library> <resource root> <writable dir>");
        System.load(args[0]);
        LoomRenderer.nativeSetPaths(args[1], args[2]);
    }
}
