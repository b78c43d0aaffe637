package org.loom.test;

// Loads the probe library into this JVM and lets its native side exercise
// the engine's JNI layer against real classes. Exit status 0 when every
// check held; the runner also fails on any -Xcheck:jni warning.
public final class JniProbe {
    static int answer(int x) { return x + 1; }

    static String echo(String s) { return s; }

    static void fail() { throw new IllegalStateException("thrown on purpose"); }

    private static java.lang.ref.WeakReference<Object> watched;

    // A new object that only the caller's reference keeps alive.
    static Object fresh() {
        Object o = new Object();
        watched = new java.lang.ref.WeakReference<>(o);
        return o;
    }

    // Whether the object of the last fresh() could be collected.
    static boolean collected() throws InterruptedException {
        for (int i = 0; i < 10 && watched.get() != null; ++i) {
            System.gc();
            Thread.sleep(10);
        }
        return watched.get() == null;
    }

    // Empty when all checks held, else one line per failed check.
    static native String runChecks();

    // The text as the native side read it, handed back as a new string.
    static native String roundTrip(String s);

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        StringBuilder failures = new StringBuilder(runChecks());

        // Each Java thread has its own environment.
        final String[] fromThread = new String[1];
        Thread t = new Thread(() -> fromThread[0] = runChecks());
        t.start();
        t.join();
        failures.append(fromThread[0]);

        String[] texts = {"", "plain", "Crème brûlée", "☃ snow", "🎉 party 😀", "a\u0000b", "line\nbreak"};
        for (String s : texts) {
            String back = roundTrip(s);
            if (!s.equals(back)) failures.append("round trip changed \"").append(s).append("\" to \"").append(back).append("\"\n");
        }
        if (roundTrip(null) == null || !roundTrip(null).isEmpty()) failures.append("null did not read as empty\n");
        String broken = roundTrip("\ud800 lone");  // unpaired surrogate
        if (!broken.equals("\ufffd lone")) failures.append("unpaired surrogate came back as \"").append(broken).append("\"\n");

        if (failures.length() > 0) {
            System.out.print(failures);
            System.exit(1);
        }
        System.out.println("JNI probe: every check held");
    }
}
