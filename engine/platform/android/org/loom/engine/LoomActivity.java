package org.loom.engine;

/**
 * The engine's activity-side services reached from native code. On Android
 * the activity installs a UrlOpener that starts a view intent; without one a
 * link request is dropped.
 */
public class LoomActivity {
    public interface UrlOpener {
        void open(String url);
    }

    private static UrlOpener urlOpener;

    public static void setUrlOpener(UrlOpener opener) {
        urlOpener = opener;
    }

    /** Called from native code: "(Ljava/lang/String;)V". */
    public static void openURL(String url) {
        UrlOpener opener = urlOpener;
        if (opener != null && url != null) {
            opener.open(url);
        }
    }
}
