package android.os;

/** A stand-in for Android's Looper: the main one only. */
public final class Looper {
    private static final Looper MAIN = new Looper();

    private Looper() {}

    public static Looper getMainLooper() { return MAIN; }
}
