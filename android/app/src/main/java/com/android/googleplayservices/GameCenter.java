package com.android.googleplayservices;

/** The game-services bridge. No game-services SDK is linked: nothing signs in, no cloud data arrives. */
public final class GameCenter {
    private GameCenter() {}

    /** Native: receives cloud save data (the game reads and ignores it). */
    public static native void cloudDataReceived(int slot, String data);
}
