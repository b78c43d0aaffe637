package com.android.googleplayservices;

/** The game-services bridge; native code only receives its cloud data. */
public class GameCenter {
    public static native void cloudDataReceived(int slot, String data);
}
