package android.media;

import java.io.File;
import java.util.ArrayList;
import java.util.List;

/**
 * A scripted stand-in for Android's SoundPool, for the sound helper's own
 * checks: it records every call in CALLS ("name|args"), loads a file that
 * exists (0 for one that does not, as the real one answers) and reports the
 * load only when the test calls finishLoad, as the real one does later on
 * its own thread.
 */
public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    public static final List<String> CALLS = new ArrayList<>();
    /** Pools made so far, the newest last. */
    public static final List<SoundPool> MADE = new ArrayList<>();

    public final int maxStreams;
    public final AudioAttributes attributes;
    private OnLoadCompleteListener listener;
    private int nextSound = 1;
    private int nextStream = 1;

    private SoundPool(int maxStreams, AudioAttributes attributes) {
        this.maxStreams = maxStreams;
        this.attributes = attributes;
        MADE.add(this);
    }

    public static class Builder {
        private int maxStreams = 1;
        private AudioAttributes attributes;

        public Builder setMaxStreams(int maxStreams) {
            this.maxStreams = maxStreams;
            return this;
        }

        public Builder setAudioAttributes(AudioAttributes attributes) {
            this.attributes = attributes;
            return this;
        }

        public SoundPool build() {
            return new SoundPool(maxStreams, attributes);
        }
    }

    public int load(String path, int priority) {
        final boolean there = new File(path).isFile();
        final int sound = there ? nextSound++ : 0;
        CALLS.add("load|" + new File(path).getName() + "|sound " + sound);
        return sound;
    }

    public int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) {
        final int stream = nextStream++;
        CALLS.add("play|sound " + soundID + "|" + leftVolume + "|priority " + priority + "|loop " + loop
                + "|stream " + stream);
        return stream;
    }

    public void stop(int streamID) { CALLS.add("stop|stream " + streamID); }

    public void pause(int streamID) { CALLS.add("pause|stream " + streamID); }

    public void resume(int streamID) { CALLS.add("resume|stream " + streamID); }

    public void setVolume(int streamID, float leftVolume, float rightVolume) {
        CALLS.add("setVolume|stream " + streamID + "|" + leftVolume);
    }

    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) { this.listener = listener; }

    public void release() { CALLS.add("release"); }

    /** The test: the load of `sound` ends (status 0: loaded). */
    public void finishLoad(int sound, int status) {
        listener.onLoadComplete(this, sound, status);
    }
}
