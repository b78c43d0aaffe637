package org.loom.engine;

import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;

import java.io.FileInputStream;
import java.io.IOException;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The engine's sound on Android, called from native code (JavaAudioBackend)
 * on the game's thread: the music through one MediaPlayer, the effects
 * through one SoundPool, both as game audio (AudioAttributes.USAGE_GAME).
 * Sounds are files of the unpacked asset tree, opened by path in this
 * process; both players read WAV and MP3 data by its content, whatever the
 * file is named.
 *
 * <p>Threads: every method holds the class's lock, so the game's thread,
 * SoundPool's load reports and MediaPlayer's completion reports (both come
 * on the main looper, the game's thread having none) and release() from the
 * activity never use a player at the same time.
 *
 * <p>Effects: each file is loaded once and its sound kept. SoundPool loads in
 * the background, so an effect asked for before its sound is ready waits and
 * starts when the load completes; a one-shot effect still waiting after
 * LATE_MS is dropped (a tap's sound heard late is worse than none), a loop
 * starts whenever its sound is ready unless it was stopped first. A sound
 * that fails to load drops what waits for it and is loaded again when next
 * asked for. The effect ids are this class's own (SoundPool's stream ids
 * exist only once a sound plays). SoundPool tells nothing of a stream's end:
 * a loop counts as playing until it is stopped, a one-shot effect only while
 * it waits for its sound.
 *
 * <p>The music is prepared synchronously (a small local file). release() (the
 * activity's onDestroy) frees both players; the next call makes them anew,
 * and resumeMusic() opens the track that was live again, from its start.
 */
public final class LoomAudio {
    /** Effects sounding at once; past it SoundPool stops the oldest one-shot (loops rank above). */
    public static final int MAX_STREAMS = 8;
    /** How long a one-shot effect may wait for its sound. */
    public static final long LATE_MS = 500;

    private static final int PRIORITY_EFFECT = 0;
    private static final int PRIORITY_LOOP = 1;

    private static final class Effect {
        final int sound;
        final boolean loop;
        final long askedAt;
        int stream;  // 0 while it waits for its sound

        Effect(int sound, boolean loop, long askedAt) {
            this.sound = sound;
            this.loop = loop;
            this.askedAt = askedAt;
        }
    }

    // ---- music: a live track has a path; its player is null after release()
    private static MediaPlayer music;
    private static String musicPath;
    private static boolean musicLoop;
    private static boolean musicPaused;
    private static float musicVolume = 1f;

    // ---- effects
    private static SoundPool pool;
    private static final Map<String, Integer> SOUNDS = new HashMap<>();  // path -> sound
    private static final Set<Integer> READY = new HashSet<>();           // sounds loaded
    private static final Map<Integer, Effect> EFFECTS = new HashMap<>(); // waiting, looping, recent one-shots
    private static final ArrayDeque<Integer> SHOTS = new ArrayDeque<>(); // started one-shots, oldest first
    private static int nextId = 1;
    private static float effectsVolume = 1f;

    private LoomAudio() {}

    // ------------------------------------------------------------------ music

    /** Plays the file from its start, in place of any other track; false if it cannot be played. */
    public static synchronized boolean playMusic(String path, boolean loop) {
        stopMusic();
        if (path == null) return false;
        musicPath = path;
        musicLoop = loop;
        return openMusic();
    }

    public static synchronized void pauseMusic() {
        if (music == null || musicPaused) return;
        try {
            if (music.isPlaying()) {
                music.pause();
                musicPaused = true;
            }
        } catch (RuntimeException e) {
            dropMusic();
        }
    }

    /** Goes on with paused music; after release() starts the live track again. */
    public static synchronized void resumeMusic() {
        if (music == null) {
            if (musicPath != null) openMusic();
            return;
        }
        if (!musicPaused) return;
        try {
            music.start();
            musicPaused = false;
        } catch (RuntimeException e) {
            dropMusic();
        }
    }

    public static synchronized void stopMusic() {
        if (music != null) {
            try {
                music.stop();
            } catch (RuntimeException e) {
                // not started or in error: released all the same
            }
        }
        dropMusic();
    }

    public static synchronized boolean isMusicPlaying() {
        try {
            return music != null && music.isPlaying();
        } catch (RuntimeException e) {
            return false;
        }
    }

    public static synchronized void setMusicVolume(float volume) {
        musicVolume = volume;
        if (music == null) return;
        try {
            music.setVolume(volume, volume);
        } catch (RuntimeException e) {
            dropMusic();
        }
    }

    /** Opens musicPath and starts it; on failure the track is gone. */
    private static boolean openMusic() {
        MediaPlayer player = null;
        try (FileInputStream in = new FileInputStream(musicPath)) {
            player = new MediaPlayer();
            player.setAudioAttributes(attributes(AudioAttributes.CONTENT_TYPE_MUSIC));
            player.setDataSource(in.getFD());  // MediaPlayer keeps its own descriptor
            player.setLooping(musicLoop);
            player.setOnCompletionListener(LoomAudio::musicCompleted);
            player.prepare();
            player.setVolume(musicVolume, musicVolume);
            player.start();
        } catch (IOException | RuntimeException e) {
            if (player != null) player.release();
            musicPath = null;
            return false;
        }
        music = player;
        musicPaused = false;
        return true;
    }

    /** A track that ends is not live any more: release() does not bring it back. */
    private static synchronized void musicCompleted(MediaPlayer player) {
        if (player == music && !musicLoop) musicPath = null;
    }

    private static void dropMusic() {
        if (music != null) music.release();
        music = null;
        musicPath = null;
        musicPaused = false;
    }

    // ---------------------------------------------------------------- effects

    /** Starts the file as an effect; returns its id, or 0 when it cannot be played. */
    public static synchronized int playEffect(String path, boolean loop) {
        SoundPool p = pool();
        if (p == null || path == null) return 0;
        Integer sound = SOUNDS.get(path);
        if (sound == null) {
            int loaded = p.load(path, 1);  // 0: the file could not be opened
            if (loaded == 0) return 0;
            sound = loaded;
            SOUNDS.put(path, sound);
        }
        final int id = nextId;
        nextId = nextId == Integer.MAX_VALUE ? 1 : nextId + 1;
        Effect e = new Effect(sound, loop, System.nanoTime());
        if (!READY.contains(sound)) {
            EFFECTS.put(id, e);  // starts when its sound is loaded
            return id;
        }
        return start(id, e) ? id : 0;
    }

    public static synchronized void stopEffect(int id) {
        Effect e = EFFECTS.remove(id);
        if (e != null && e.stream != 0 && pool != null) pool.stop(e.stream);
    }

    public static synchronized void stopAllEffects() {
        if (pool != null) {
            for (Effect e : EFFECTS.values()) {
                if (e.stream != 0) pool.stop(e.stream);
            }
        }
        EFFECTS.clear();
        SHOTS.clear();
    }

    public static synchronized boolean isEffectPlaying(int id) {
        Effect e = EFFECTS.get(id);
        return e != null && (e.stream == 0 || e.loop);
    }

    public static synchronized void setEffectsVolume(float volume) {
        effectsVolume = volume;
        if (pool == null) return;
        for (Effect e : EFFECTS.values()) {
            if (e.stream != 0) pool.setVolume(e.stream, volume, volume);
        }
    }

    /** Frees both players (the activity's teardown); the next call makes them again. */
    public static synchronized void release() {
        stopAllEffects();
        if (pool != null) pool.release();
        pool = null;
        SOUNDS.clear();
        READY.clear();
        if (music != null) music.release();
        music = null;  // musicPath stays: resumeMusic() opens it again
        musicPaused = false;
    }

    private static SoundPool pool() {
        if (pool == null) {
            try {
                pool = new SoundPool.Builder()
                        .setMaxStreams(MAX_STREAMS)
                        .setAudioAttributes(attributes(AudioAttributes.CONTENT_TYPE_SONIFICATION))
                        .build();
                pool.setOnLoadCompleteListener(LoomAudio::loaded);
            } catch (RuntimeException e) {
                pool = null;
            }
        }
        return pool;
    }

    private static boolean start(int id, Effect e) {
        final int stream = pool.play(e.sound, effectsVolume, effectsVolume,
                e.loop ? PRIORITY_LOOP : PRIORITY_EFFECT, e.loop ? -1 : 0, 1f);
        if (stream == 0) {
            EFFECTS.remove(id);
            return false;
        }
        e.stream = stream;
        EFFECTS.put(id, e);
        if (!e.loop) {
            SHOTS.addLast(id);
            while (SHOTS.size() > MAX_STREAMS) EFFECTS.remove(SHOTS.removeFirst());
        }
        return true;
    }

    /** SoundPool's report that a sound is loaded (status 0) or failed. */
    private static synchronized void loaded(SoundPool from, int sound, int status) {
        if (from != pool) return;  // a report for a pool released since
        List<Integer> waiting = new ArrayList<>();
        for (Map.Entry<Integer, Effect> entry : EFFECTS.entrySet()) {
            if (entry.getValue().sound == sound && entry.getValue().stream == 0) waiting.add(entry.getKey());
        }
        if (status != 0) {
            SOUNDS.values().remove(sound);
            for (Integer id : waiting) EFFECTS.remove(id);
            return;
        }
        READY.add(sound);
        final long now = System.nanoTime();
        for (Integer id : waiting) {
            Effect e = EFFECTS.get(id);
            if (e.loop || now - e.askedAt <= LATE_MS * 1_000_000L) {
                start(id, e);
            } else {
                EFFECTS.remove(id);
            }
        }
    }

    private static AudioAttributes attributes(int contentType) {
        return new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(contentType)
                .build();
    }
}
