package android.media;

import java.io.FileDescriptor;
import java.io.IOException;

public class MediaPlayer {
    public interface OnCompletionListener {
        void onCompletion(MediaPlayer mp);
    }

    public MediaPlayer() { throw new RuntimeException("compile-only stub"); }
    public void setAudioAttributes(AudioAttributes attributes) { throw new RuntimeException("compile-only stub"); }
    public void setDataSource(FileDescriptor fd) throws IOException { throw new RuntimeException("compile-only stub"); }
    public void setLooping(boolean looping) { throw new RuntimeException("compile-only stub"); }
    public void setOnCompletionListener(OnCompletionListener listener) { throw new RuntimeException("compile-only stub"); }
    public void prepare() throws IOException { throw new RuntimeException("compile-only stub"); }
    public void start() { throw new RuntimeException("compile-only stub"); }
    public void pause() { throw new RuntimeException("compile-only stub"); }
    public void stop() { throw new RuntimeException("compile-only stub"); }
    public void release() { throw new RuntimeException("compile-only stub"); }
    public boolean isPlaying() { throw new RuntimeException("compile-only stub"); }
    public void setVolume(float leftVolume, float rightVolume) { throw new RuntimeException("compile-only stub"); }
}
