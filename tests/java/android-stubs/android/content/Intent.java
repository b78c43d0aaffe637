package android.content;

import android.net.Uri;

public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public Intent(String action, Uri uri) { throw new RuntimeException("compile-only stub"); }
    public Intent(Context packageContext, Class<?> cls) { throw new RuntimeException("compile-only stub"); }
    public Intent putExtra(String name, String value) { throw new RuntimeException("compile-only stub"); }
    public String getStringExtra(String name) { throw new RuntimeException("compile-only stub"); }
}
