package android.os;

public class Build {
    public static class VERSION {
        // Not a compile-time constant: the real value is the phone's.
        public static final int SDK_INT = Integer.getInteger("android.sdk", 0);
    }
}
