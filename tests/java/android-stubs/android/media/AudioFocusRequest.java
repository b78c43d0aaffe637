package android.media;

import android.os.Handler;

public final class AudioFocusRequest {
    public static final class Builder {
        public Builder(int focusGain) { throw new RuntimeException("compile-only stub"); }
        public Builder setAudioAttributes(AudioAttributes attributes) { throw new RuntimeException("compile-only stub"); }
        public Builder setOnAudioFocusChangeListener(AudioManager.OnAudioFocusChangeListener listener, Handler handler) { throw new RuntimeException("compile-only stub"); }
        public AudioFocusRequest build() { throw new RuntimeException("compile-only stub"); }
    }
}
