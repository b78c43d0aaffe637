package com.vorloapps.silkora;

import android.app.Activity;
import android.content.Intent;
import android.content.res.AssetManager;
import android.content.res.Configuration;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;

import com.vorloapps.AdNetworks.AdsHandler;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

import org.loom.engine.LoomActivity;
import org.loom.engine.LoomAudio;
import org.loom.engine.LoomRenderer;

/**
 * The game's one activity: a GLSurfaceView whose renderer drives the
 * engine. Everything that reaches native code (frames, input, pause and
 * resume, the back key) is queued onto the GL thread, the engine's main
 * thread. The game's sound (org.loom.engine.LoomAudio) is driven from there
 * too: pausing the activity pauses the music and gives the audio focus back,
 * resuming it goes on with it.
 */
public class SilkoraActivity extends Activity {
    static {
        System.loadLibrary("c++_shared");
        System.loadLibrary("silkora");
    }

    private final LoomRenderer renderer = new LoomRenderer();
    private GLSurfaceView view;
    /** DisplayMetrics.densityDpi, read on the UI thread, handed over on the GL thread. */
    private volatile int densityDpi;

    @Override
    protected void onCreate(Bundle state) {
        super.onCreate(state);
        LoomAudio.attach(this);  // the music's audio focus
        LoomActivity.setUrlOpener(url -> runOnUiThread(() -> {
            try {
                startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
            } catch (RuntimeException e) {
                // no app takes the link: nothing opens
            }
        }));
        String resources = unpackAssets();
        LoomRenderer.nativeSetPaths(resources, getFilesDir().getAbsolutePath() + "/");
        densityDpi = getResources().getDisplayMetrics().densityDpi;

        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        view.setPreserveEGLContextOnPause(true);
        view.setRenderer(new Renderer());
        AdsHandler.attach(this, view);
        setContentView(view);
    }

    /** Runs the engine on the view's GL thread. */
    private final class Renderer implements GLSurfaceView.Renderer {
        private boolean newContext;

        @Override
        public void onSurfaceCreated(GL10 unused, EGLConfig config) {
            // First start, or the context was lost (textures come back in nativeInit).
            newContext = true;
        }

        @Override
        public void onSurfaceChanged(GL10 unused, int width, int height) {
            if (newContext) {
                newContext = false;
                LoomRenderer.nativeSetDensity(densityDpi);
                renderer.nativeInit(width, height);
            }
        }

        @Override
        public void onDrawFrame(GL10 unused) {
            renderer.nativeRender();
        }
    }

    @Override
    public void onConfigurationChanged(Configuration config) {
        super.onConfigurationChanged(config);
        final int dpi = getResources().getDisplayMetrics().densityDpi;
        densityDpi = dpi;
        view.queueEvent(() -> LoomRenderer.nativeSetDensity(dpi));
    }

    @Override
    protected void onPause() {
        view.queueEvent(renderer::nativeOnPause);
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(renderer::nativeOnResume);
    }

    /**
     * The sound players go with the activity. The GL thread is paused by
     * now (onPause waited for it) and LoomAudio serialises its callers; a
     * later activity in this process makes the players again, and its
     * resume starts the music that was live.
     */
    @Override
    protected void onDestroy() {
        LoomAudio.release();
        super.onDestroy();
    }

    @Override
    public boolean onTouchEvent(MotionEvent e) {
        final int n = e.getPointerCount();
        final int[] ids = new int[n];
        final float[] xs = new float[n];
        final float[] ys = new float[n];
        for (int i = 0; i < n; ++i) {
            ids[i] = e.getPointerId(i);
            xs[i] = e.getX(i);
            ys[i] = e.getY(i);
        }
        final int index = e.getActionIndex();
        final int id = e.getPointerId(index);
        final float x = e.getX(index);
        final float y = e.getY(index);
        switch (e.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                view.queueEvent(() -> renderer.nativeTouchesBegin(id, x, y));
                return true;
            case MotionEvent.ACTION_MOVE:
                view.queueEvent(() -> renderer.nativeTouchesMove(ids, xs, ys));
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                view.queueEvent(() -> renderer.nativeTouchesEnd(id, x, y));
                return true;
            case MotionEvent.ACTION_CANCEL:
                view.queueEvent(() -> renderer.nativeTouchesCancel(ids, xs, ys));
                return true;
            default:
                return super.onTouchEvent(e);
        }
    }

    @Override
    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] results) {
        AdsHandler.onRequestPermissionsResult(requestCode, permissions, results);
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK || keyCode == KeyEvent.KEYCODE_MENU) {
            view.queueEvent(() -> renderer.nativeKeyDown(keyCode));
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }

    /**
     * The engine reads its assets as files: the "Images" tree is copied out
     * of the APK into the app's files folder once per app version.
     */
    private String unpackAssets() {
        File root = new File(getFilesDir(), "assets-" + BuildConfigVersion.code(this));
        File done = new File(root, ".unpacked");
        if (!done.exists()) {
            try {
                copyTree(getAssets(), "Images", new File(root, "Images"));
                if (!done.createNewFile() && !done.exists()) throw new IOException("cannot mark the assets");
            } catch (IOException e) {
                // A half-copied tree is tried again at the next start.
            }
        }
        return root.getAbsolutePath();
    }

    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children != null && children.length > 0) {
            if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot create " + target);
            for (String child : children) copyTree(assets, path + "/" + child, new File(target, child));
            return;
        }
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
            byte[] buf = new byte[65536];
            for (int n; (n = in.read(buf)) != -1; ) out.write(buf, 0, n);
        }
    }

    /** The app's version code, which names the unpacked asset folder. */
    private static final class BuildConfigVersion {
        static long code(Activity a) {
            try {
                return a.getPackageManager().getPackageInfo(a.getPackageName(), 0).versionCode;
            } catch (android.content.pm.PackageManager.NameNotFoundException e) {
                return 0;
            }
        }
    }
}
