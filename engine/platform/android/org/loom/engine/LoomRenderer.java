package org.loom.engine;

/**
 * The engine's renderer on the Java side. The host calls these on its GL
 * thread (on Android from a GLSurfaceView.Renderer and the view's input
 * handlers); every call runs on the thread the first init came from.
 *
 * <pre>
 *   System.loadLibrary("silkora");
 *   LoomRenderer renderer = new LoomRenderer();
 *   LoomRenderer.nativeSetPaths(assetRoot, filesDir);   // before the first init
 *   LoomRenderer.nativeSetDensity(metrics.densityDpi);  // before init, and on a change
 *   renderer.nativeInit(width, height);                 // each time a surface is created
 *   renderer.nativeRender();                            // each frame
 * </pre>
 */
public class LoomRenderer {
    /** Android's key codes for the two keys the engine handles. */
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    /** The folder that holds the "Images" asset tree, and the app's writable folder. */
    public static native void nativeSetPaths(String resourceRoot, String writablePath);

    /**
     * The screen's density in pixels per inch (DisplayMetrics.densityDpi), at
     * start and after a configuration change; screens built afterwards size
     * their buttons and texts by it. Without it the game assumes a typical
     * screen of the surface's size.
     */
    public static native void nativeSetDensity(int densityDpi);

    /** First call: starts the game. Later calls: the GL context was recreated. */
    public native void nativeInit(int width, int height);

    /** Runs one frame: input already delivered, then actions, timers and drawing. */
    public native void nativeRender();

    public native void nativeOnPause();

    public native void nativeOnResume();

    /** Touches in surface pixels, origin at the top left. */
    public native void nativeTouchesBegin(int id, float x, float y);

    public native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public native void nativeTouchesEnd(int id, float x, float y);

    public native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    /** True when the engine handled the key (back or menu). */
    public native boolean nativeKeyDown(int keyCode);
}
