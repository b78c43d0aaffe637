package android.media;

import java.io.FileDescriptor;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * A scripted stand-in for Android's MediaPlayer, for the sound helper's own
 * checks: it records every call in CALLS ("name|args") and keeps the parts
 * of the real state machine a caller can get wrong (start only once
 * prepared and not stopped, pause only while started, nothing after
 * release: those throw IllegalStateException as the real one does).
 */
public class MediaPlayer {
    public interface OnCompletionListener {
        void onCompletion(MediaPlayer mp);
    }

    public static final List<String> CALLS = new ArrayList<>();
    /** Players made so far, the newest last. */
    public static final List<MediaPlayer> MADE = new ArrayList<>();
    /** The next prepare() fails as with a file it cannot read. */
    public static boolean failPrepare;

    private boolean hasSource;
    private boolean prepared;
    private boolean started;
    private boolean stopped;
    private boolean released;
    private OnCompletionListener completion;

    public MediaPlayer() {
        MADE.add(this);
        CALLS.add("new");
    }

    private void alive(String call) {
        CALLS.add(call);
        if (released) throw new IllegalStateException(call + " after release");
    }

    public void setAudioAttributes(AudioAttributes attributes) { alive("setAudioAttributes|" + attributes); }

    public void setDataSource(FileDescriptor fd) throws IOException {
        alive("setDataSource|" + (fd != null && fd.valid() ? "open file" : "no file"));
        if (fd == null || !fd.valid()) throw new IOException("no file");
        hasSource = true;
    }

    public void setLooping(boolean looping) { alive("setLooping|" + looping); }

    public void setOnCompletionListener(OnCompletionListener listener) { completion = listener; }

    public void prepare() throws IOException {
        alive("prepare");
        if (!hasSource) throw new IllegalStateException("prepare without a source");
        if (failPrepare) {
            failPrepare = false;
            throw new IOException("cannot decode");
        }
        prepared = true;
    }

    public void start() {
        alive("start");
        if (!prepared || stopped) throw new IllegalStateException("start when not prepared");
        started = true;
    }

    public void pause() {
        alive("pause");
        if (!started) throw new IllegalStateException("pause when not started");
        started = false;
    }

    public void stop() {
        alive("stop");
        started = false;
        stopped = true;
    }

    public void release() {
        CALLS.add("release");
        released = true;
        started = false;
    }

    public boolean isPlaying() {
        if (released) throw new IllegalStateException("isPlaying after release");
        return started;
    }

    public void setVolume(float leftVolume, float rightVolume) { alive("setVolume|" + leftVolume + "|" + rightVolume); }

    /** Whether any player made so far sounds (what the system sees of the app). */
    public static boolean anyPlaying() {
        for (MediaPlayer p : MADE) if (p.started && !p.released) return true;
        return false;
    }

    /** The test: the track plays to its end, and the report comes. */
    public void playToTheEnd() {
        started = false;
        if (completion != null) completion.onCompletion(this);
    }
}
