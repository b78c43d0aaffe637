package android.os;

/** A stand-in for Android's Build: the test sets the phone's API level. */
public class Build {
    public static class VERSION {
        public static int SDK_INT = 34;
    }
}
