package org.loom.engine;

import java.util.ArrayList;
import java.util.Collections;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * A recording stand-in for the engine's Java sound helper, with its
 * signatures: every call appends "name|arg|arg..." to CALLS and answers as
 * the players would (the music plays until paused or stopped, effects are
 * numbered from 1, loops play until stopped).
 */
public final class LoomAudio {
    public static final List<String> CALLS = Collections.synchronizedList(new ArrayList<>());
    /** A method that throws after recording, to show native code clears it. */
    public static String throwFrom = "";
    /** Whether files play: false makes playMusic answer false and playEffect 0. */
    public static boolean playable = true;

    private static boolean musicPlaying;
    private static int nextId = 1;
    private static final Set<Integer> LOOPS = new HashSet<>();

    private LoomAudio() {}

    private static void record(String method, Object... args) {
        StringBuilder sb = new StringBuilder(method);
        for (Object a : args) sb.append('|').append(a);
        CALLS.add(sb.toString());
        if (throwFrom.equals(method)) throw new IllegalStateException("thrown on purpose by " + method);
    }

    /** The calls from index `from` on. */
    public static List<String> since(int from) {
        synchronized (CALLS) {
            return new ArrayList<>(CALLS.subList(from, CALLS.size()));
        }
    }

    public static synchronized boolean playMusic(String path, boolean loop) {
        record("playMusic", path, loop);
        musicPlaying = playable;
        return playable;
    }
    public static synchronized void pauseMusic() { record("pauseMusic"); musicPlaying = false; }
    public static synchronized void resumeMusic() { record("resumeMusic"); musicPlaying = true; }
    public static synchronized void stopMusic() { record("stopMusic"); musicPlaying = false; }
    public static synchronized boolean isMusicPlaying() { record("isMusicPlaying"); return musicPlaying; }
    public static synchronized void setMusicVolume(float volume) { record("setMusicVolume", volume); }

    public static synchronized int playEffect(String path, boolean loop) {
        record("playEffect", path, loop);
        if (!playable) return 0;
        int id = nextId++;
        if (loop) LOOPS.add(id);
        return id;
    }
    public static synchronized void stopEffect(int id) { record("stopEffect", id); LOOPS.remove(id); }
    public static synchronized void stopAllEffects() { record("stopAllEffects"); LOOPS.clear(); }
    public static synchronized boolean isEffectPlaying(int id) { record("isEffectPlaying", id); return LOOPS.contains(id); }
    public static synchronized void setEffectsVolume(float volume) { record("setEffectsVolume", volume); }
    public static synchronized void pauseAllEffects() { record("pauseAllEffects"); }
    public static synchronized void resumeAllEffects() { record("resumeAllEffects"); }
    public static synchronized void release() { record("release"); musicPlaying = false; LOOPS.clear(); }
}
