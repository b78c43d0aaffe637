package android.media;

import java.util.ArrayList;
import java.util.List;

/**
 * A scripted stand-in for Android's AudioManager, for the sound helper's
 * focus checks: it records every request and abandon in CALLS ("name|args"),
 * answers requests with ANSWER, and keeps the listener of each request so
 * that the test delivers focus changes to it, as the system does later on
 * the main looper.
 */
public class AudioManager {
    public static final int STREAM_MUSIC = 3;
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK = -3;
    public static final int AUDIOFOCUS_REQUEST_FAILED = 0;
    public static final int AUDIOFOCUS_REQUEST_GRANTED = 1;

    public interface OnAudioFocusChangeListener {
        void onAudioFocusChange(int focusChange);
    }

    public static final List<String> CALLS = new ArrayList<>();
    /** The listener of every request, the newest last. */
    public static final List<OnAudioFocusChangeListener> ASKED = new ArrayList<>();
    /** What the next requests are answered (FAILED: as during a phone call). */
    public static int answer = AUDIOFOCUS_REQUEST_GRANTED;

    public int requestAudioFocus(AudioFocusRequest request) {
        CALLS.add("request|gain " + request.gain + "|" + request.attributes + "|"
                + (request.handler != null && request.handler.looper == android.os.Looper.getMainLooper()
                        ? "main looper" : "no handler") + playing());
        ASKED.add(request.listener);
        return answer;
    }

    public int abandonAudioFocusRequest(AudioFocusRequest request) {
        CALLS.add("abandon");
        return AUDIOFOCUS_REQUEST_GRANTED;
    }

    /** @deprecated from API 26 on, requestAudioFocus(AudioFocusRequest) */
    @Deprecated
    public int requestAudioFocus(OnAudioFocusChangeListener l, int streamType, int durationHint) {
        CALLS.add("request|stream " + streamType + "|gain " + durationHint + playing());
        ASKED.add(l);
        return answer;
    }

    /** @deprecated from API 26 on, abandonAudioFocusRequest(AudioFocusRequest) */
    @Deprecated
    public int abandonAudioFocus(OnAudioFocusChangeListener l) {
        CALLS.add("abandon");
        return AUDIOFOCUS_REQUEST_GRANTED;
    }

    /** Asked while the app's music already sounds: it played before it had the focus. */
    private static String playing() {
        return MediaPlayer.anyPlaying() ? "|while playing" : "";
    }

    /** The test: the system reports `change` to the newest request's listener. */
    public static void deliver(int change) {
        ASKED.get(ASKED.size() - 1).onAudioFocusChange(change);
    }
}
