package android.media;

public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    public static class Builder {
        public Builder() { throw new RuntimeException("compile-only stub"); }
        public Builder setMaxStreams(int maxStreams) { throw new RuntimeException("compile-only stub"); }
        public Builder setAudioAttributes(AudioAttributes attributes) { throw new RuntimeException("compile-only stub"); }
        public SoundPool build() { throw new RuntimeException("compile-only stub"); }
    }

    public int load(String path, int priority) { throw new RuntimeException("compile-only stub"); }
    public int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) { throw new RuntimeException("compile-only stub"); }
    public void stop(int streamID) { throw new RuntimeException("compile-only stub"); }
    public void pause(int streamID) { throw new RuntimeException("compile-only stub"); }
    public void resume(int streamID) { throw new RuntimeException("compile-only stub"); }
    public void setVolume(int streamID, float leftVolume, float rightVolume) { throw new RuntimeException("compile-only stub"); }
    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) { throw new RuntimeException("compile-only stub"); }
    public void release() { throw new RuntimeException("compile-only stub"); }
}
