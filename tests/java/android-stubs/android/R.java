package android;

public final class R {
    public static final class drawable {
        public static final int star_on = 0x0108004f;
    }
    public static final class string {
        public static final int ok = 0x0104000a;
    }
}
