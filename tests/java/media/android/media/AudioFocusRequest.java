package android.media;

import android.os.Handler;

/** A stand-in for Android's AudioFocusRequest: it keeps what it was built with. */
public final class AudioFocusRequest {
    final int gain;
    final AudioAttributes attributes;
    final AudioManager.OnAudioFocusChangeListener listener;
    final Handler handler;

    private AudioFocusRequest(Builder b) {
        gain = b.gain;
        attributes = b.attributes;
        listener = b.listener;
        handler = b.handler;
    }

    public static final class Builder {
        private final int gain;
        private AudioAttributes attributes;
        private AudioManager.OnAudioFocusChangeListener listener;
        private Handler handler;

        public Builder(int focusGain) { gain = focusGain; }

        public Builder setAudioAttributes(AudioAttributes attributes) {
            this.attributes = attributes;
            return this;
        }

        public Builder setOnAudioFocusChangeListener(AudioManager.OnAudioFocusChangeListener listener, Handler handler) {
            this.listener = listener;
            this.handler = handler;
            return this;
        }

        public AudioFocusRequest build() {
            if (listener == null) throw new IllegalStateException("a focus request without a listener");
            return new AudioFocusRequest(this);
        }
    }
}
