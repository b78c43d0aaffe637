package org.loom.harness;

import java.util.List;

/** Small assertions for the harness; a failure ends the JVM with status 1. */
final class Check {
    private Check() {}

    static void fail(String why) {
        System.out.println("HARNESS FAIL: " + why);
        System.out.flush();
        System.exit(1);
    }

    static void isTrue(boolean condition, String what) {
        if (!condition) fail(what);
    }

    /** Index of the first entry at or after `from` equal to `call`, or -1. */
    static int indexOf(List<String> calls, String call, int from) {
        for (int i = Math.max(0, from); i < calls.size(); i++) {
            if (calls.get(i).equals(call)) return i;
        }
        return -1;
    }

    static int count(List<String> calls, String call) {
        int n = 0;
        for (String c : calls) if (c.equals(call)) n++;
        return n;
    }

    /** Each call occurs, in the given order (other calls may come between). */
    static void inOrder(List<String> calls, String... expected) {
        int at = 0;
        for (String e : expected) {
            int i = indexOf(calls, e, at);
            if (i < 0) fail("missing call (in order) " + e + "; calls were " + calls);
            at = i + 1;
        }
    }

    static void contains(List<String> calls, String expected) {
        if (indexOf(calls, expected, 0) < 0) fail("missing call " + expected + "; calls were " + calls);
    }
}
