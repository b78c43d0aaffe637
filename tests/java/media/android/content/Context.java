package android.content;

import android.media.AudioManager;

/** A stand-in for Android's Context: the application's, with an AudioManager. */
public class Context {
    public static final String AUDIO_SERVICE = "audio";

    private final AudioManager audio = new AudioManager();

    public Context getApplicationContext() { return this; }

    public Object getSystemService(String name) { return AUDIO_SERVICE.equals(name) ? audio : null; }
}
