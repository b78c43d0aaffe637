package android.content;

import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.content.res.Resources;
import java.io.File;

public abstract class Context {
    public static final String ALARM_SERVICE = "alarm";
    public static final String AUDIO_SERVICE = "audio";
    public static final String CONNECTIVITY_SERVICE = "connectivity";
    public static final String NOTIFICATION_SERVICE = "notification";
    public Object getSystemService(String name) { throw new RuntimeException("compile-only stub"); }
    public Context getApplicationContext() { throw new RuntimeException("compile-only stub"); }
    public PackageManager getPackageManager() { throw new RuntimeException("compile-only stub"); }
    public String getPackageName() { throw new RuntimeException("compile-only stub"); }
    public ContentResolver getContentResolver() { throw new RuntimeException("compile-only stub"); }
    public int checkSelfPermission(String permission) { throw new RuntimeException("compile-only stub"); }
    public File getFilesDir() { throw new RuntimeException("compile-only stub"); }
    public Resources getResources() { throw new RuntimeException("compile-only stub"); }
    public AssetManager getAssets() { throw new RuntimeException("compile-only stub"); }
}
