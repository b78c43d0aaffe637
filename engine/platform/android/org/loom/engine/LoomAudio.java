package org.loom.engine;

import android.content.Context;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.Build;
import android.os.Handler;
import android.os.Looper;

import java.io.FileInputStream;
import java.io.IOException;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Iterator;
import java.util.LinkedHashMap;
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
 * SoundPool's load reports, MediaPlayer's completion reports and the audio
 * focus reports (all come on the main looper, the game's thread having none)
 * and release() from the activity never use a player at the same time.
 *
 * <p>Audio focus (once attach() has given the app's AudioManager): the music
 * asks for it when it starts or resumes and gives it up when it stops,
 * pauses (the activity's pause too) or ends, so another app's music gives
 * way to the game's rather than playing under it. A muted track (volume 0) holds
 * none: a parent's own music plays on under a silent game. While another
 * app holds it for a moment (a call, an alarm, a spoken prompt) the music
 * pauses and goes on when it comes back; asked to duck, the music plays at
 * DUCK_VOLUME. Lost for good (another app's music), the music stays paused
 * until the game starts or resumes it (the activity's resume does). Each
 * request is its own listener and only the one held counts, so a report
 * that comes after the focus was given up or the players released does
 * nothing. A request refused (in a call) leaves the track ready but paused;
 * the next resume asks again.
 *
 * <p>Effects ask for no focus, but they fall silent with the music while the
 * focus is lost, for a moment or for good: the sounding one-shots stop, new
 * ones are dropped (a tap's sound is no use later), the loops pause and new
 * ones wait; all of it comes back when the focus is given to the game again.
 * Android from 12 on mutes an app that lost the focus for good until it asks
 * again, so the game sounds the same on every version.
 *
 * <p>The game in the background (pauseAllEffects, resumeAllEffects): every
 * effect sounding pauses where it is, one-shots too, and new ones wait; the
 * resume goes on with those not stopped meanwhile and starts what waits,
 * unless the focus is still lost, in which case they come back with it.
 * Either reason alone keeps the effects silent.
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

    /** The music's share of its volume while another app's sound plays over it. */
    public static final float DUCK_VOLUME = 0.2f;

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
    private static final Map<Integer, Effect> EFFECTS = new LinkedHashMap<>(); // waiting, looping, recent one-shots; as asked
    private static final ArrayDeque<Integer> SHOTS = new ArrayDeque<>(); // started one-shots, oldest first
    private static int nextId = 1;
    private static float effectsVolume = 1f;
    private static boolean effectsHeld;    // the focus is lost: effects wait for it
    private static boolean effectsPaused;  // the game is in the background: effects wait for it

    // ---- focus: null manager, no focus kept (the calls play as if granted)
    private static AudioManager manager;
    private static Focus focus;       // the request held, or null
    private static boolean musicHeld; // paused while another app holds the focus for a moment
    private static boolean ducked;

    private LoomAudio() {}

    /** The app's AudioManager, for the audio focus; called by the activity in onCreate (main thread). */
    public static synchronized void attach(Context context) {
        if (context == null) return;
        Object service = context.getApplicationContext().getSystemService(Context.AUDIO_SERVICE);
        manager = service instanceof AudioManager ? (AudioManager) service : null;
    }

    // ------------------------------------------------------------------ music

    /** Plays the file from its start, in place of any other track; false if it cannot be played. */
    public static synchronized boolean playMusic(String path, boolean loop) {
        closeMusic();  // the focus stays for the next track
        if (path == null) {
            musicPath = null;
            giveUpFocus();
            return false;
        }
        musicPath = path;
        musicLoop = loop;
        return openMusic();
    }

    /** The game's pause and the activity's: the focus goes back to the other apps. */
    public static synchronized void pauseMusic() {
        if (music == null || musicPaused) return;
        try {
            final boolean sounding = music.isPlaying();
            if (sounding) music.pause();
            if (sounding || musicHeld) musicPaused = true;
        } catch (RuntimeException e) {
            dropMusic();
            return;
        }
        giveUpFocus();
    }

    /** Goes on with paused music; after release() starts the live track again. */
    public static synchronized void resumeMusic() {
        if (music == null) {
            if (musicPath != null) openMusic();
            return;
        }
        if (!musicPaused) return;  // playing, or waiting for the focus to come back
        musicPaused = false;
        sound();
    }

    public static synchronized void stopMusic() {
        closeMusic();
        musicPath = null;
        giveUpFocus();
    }

    public static synchronized boolean isMusicPlaying() {
        try {
            return music != null && music.isPlaying();
        } catch (RuntimeException e) {
            return false;
        }
    }

    public static synchronized void setMusicVolume(float volume) {
        final boolean wasMuted = musicVolume == 0f;
        musicVolume = volume;
        if (music == null) return;
        applyMusicVolume();
        if (music == null || musicPath == null || musicPaused || wasMuted == (volume == 0f)) return;
        if (volume == 0f) {
            // muted: the other apps may sound; a track held for them goes on, silent
            final boolean held = musicHeld;
            giveUpFocus();
            if (held) startPlayer();
        } else if (focus == null) {
            sound();
        }
    }

    /** Opens musicPath and starts it (as the focus allows); on failure the track is gone. */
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
        } catch (IOException | RuntimeException e) {
            if (player != null) player.release();
            musicPath = null;
            giveUpFocus();
            return false;
        }
        music = player;
        musicPaused = false;
        sound();
        return music != null;
    }

    /** The game wants the live track to sound: with the focus it starts, else it waits. */
    private static void sound() {
        if (musicVolume == 0f || manager == null) {
            startPlayer();
            return;
        }
        if (focus != null) {
            if (!musicHeld) startPlayer();  // else it starts when the focus comes back
            return;
        }
        Focus f = new Focus();
        if (!f.request(manager)) {
            pausePlayer();
            musicPaused = true;  // refused (a call): the next resume asks again
            return;
        }
        focus = f;
        releaseEffects();
        startPlayer();
    }

    private static void startPlayer() {
        if (music == null) return;
        try {
            if (!music.isPlaying()) music.start();
        } catch (RuntimeException e) {
            dropMusic();
        }
    }

    private static void applyMusicVolume() {
        final float v = ducked ? musicVolume * DUCK_VOLUME : musicVolume;
        try {
            music.setVolume(v, v);
        } catch (RuntimeException e) {
            dropMusic();
        }
    }

    /** A track that ends is not live any more: release() does not bring it back. */
    private static synchronized void musicCompleted(MediaPlayer player) {
        if (player != music || musicLoop) return;
        musicPath = null;
        giveUpFocus();
    }

    /** Stops and frees the player; the focus and the effects' state stay. */
    private static void closeMusic() {
        if (music != null) {
            try {
                music.stop();
            } catch (RuntimeException e) {
                // not started or in error: released all the same
            }
            music.release();
        }
        music = null;
        musicPaused = false;
    }

    /** A player in error: the track is gone, and the focus with it. */
    private static void dropMusic() {
        if (music != null) music.release();
        music = null;
        musicPath = null;
        musicPaused = false;
        giveUpFocus();
    }

    // ------------------------------------------------------------------ focus

    /** One request for the focus, and its listener; its reports count while it is the one held. */
    private static final class Focus implements AudioManager.OnAudioFocusChangeListener {
        private AudioManager am;
        private Object request;  // the AudioFocusRequest from API 26 on

        boolean request(AudioManager am) {
            this.am = am;
            int answer;
            try {
                if (Build.VERSION.SDK_INT >= 26) {
                    request = FocusRequests.make(this);
                    answer = FocusRequests.request(am, request);
                } else {
                    answer = requestBefore26();
                }
            } catch (RuntimeException e) {
                answer = AudioManager.AUDIOFOCUS_REQUEST_FAILED;
            }
            return answer == AudioManager.AUDIOFOCUS_REQUEST_GRANTED;
        }

        void abandon() {
            try {
                if (request != null) {
                    FocusRequests.abandon(am, request);
                } else {
                    abandonBefore26();
                }
            } catch (RuntimeException e) {
                // the system keeps no focus for a listener it cannot reach
            }
        }

        @SuppressWarnings("deprecation")
        private int requestBefore26() {
            // reports come on the looper of the thread the manager was made on: the main one
            return am.requestAudioFocus(this, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
        }

        @SuppressWarnings("deprecation")
        private void abandonBefore26() {
            am.abandonAudioFocus(this);
        }

        @Override
        public void onAudioFocusChange(int change) {
            focusChanged(this, change);
        }
    }

    /** The API 26 requests, in a class of their own that older phones never load. */
    private static final class FocusRequests {
        static Object make(AudioManager.OnAudioFocusChangeListener listener) {
            return new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                    .setAudioAttributes(attributes(AudioAttributes.CONTENT_TYPE_MUSIC))
                    .setOnAudioFocusChangeListener(listener, new Handler(Looper.getMainLooper()))
                    .build();
        }

        static int request(AudioManager am, Object request) {
            return am.requestAudioFocus((AudioFocusRequest) request);
        }

        static void abandon(AudioManager am, Object request) {
            am.abandonAudioFocusRequest((AudioFocusRequest) request);
        }
    }

    /** Gives the focus back, if held; the music is not held or ducked any more. */
    private static void giveUpFocus() {
        if (focus != null) {
            Focus f = focus;
            focus = null;
            f.abandon();
        }
        musicHeld = false;
        if (ducked) {
            ducked = false;
            if (music != null) applyMusicVolume();
        }
    }

    /** A focus report (main looper); one for a request given up since changes nothing. */
    private static synchronized void focusChanged(Focus from, int change) {
        if (from != focus) return;
        switch (change) {
            case AudioManager.AUDIOFOCUS_GAIN:
                if (ducked) {
                    ducked = false;
                    if (music != null) applyMusicVolume();
                }
                releaseEffects();
                if (musicHeld) {
                    musicHeld = false;
                    if (!musicPaused) startPlayer();
                }
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK:
                if (!ducked) {
                    ducked = true;
                    if (music != null) applyMusicVolume();
                }
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT:
                holdEffects();
                if (!musicHeld && pausePlayer()) musicHeld = true;
                break;
            case AudioManager.AUDIOFOCUS_LOSS:
                // gone for good: paused as if by the game, until it starts or resumes the music
                holdEffects();
                if (music != null && (pausePlayer() || musicHeld)) musicPaused = true;
                giveUpFocus();
                break;
            default:
                break;
        }
    }

    /** Pauses the player if it sounds; true if it did. */
    private static boolean pausePlayer() {
        if (music == null) return false;
        try {
            if (!music.isPlaying()) return false;
            music.pause();
            return true;
        } catch (RuntimeException e) {
            dropMusic();
            return false;
        }
    }

    // ---------------------------------------------------------------- effects

    /** Starts the file as an effect; returns its id, or 0 when it cannot be played. */
    public static synchronized int playEffect(String path, boolean loop) {
        if (effectsHeld && !loop) return 0;  // the focus is lost: a tap's sound would come late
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
        if (!READY.contains(sound) || effectsSilent()) {
            EFFECTS.put(id, e);  // starts when its sound is loaded and the focus and the game allow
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

    /** The game goes to the background: every effect pauses where it is, new ones wait. */
    public static synchronized void pauseAllEffects() {
        if (effectsPaused) return;
        effectsPaused = true;
        if (effectsHeld || pool == null) return;  // the focus loss silenced them already
        for (Effect e : EFFECTS.values()) {
            if (e.stream != 0) pool.pause(e.stream);
        }
    }

    /** The game is back: the effects go on, unless the focus is still lost. */
    public static synchronized void resumeAllEffects() {
        if (!effectsPaused) return;
        effectsPaused = false;
        if (!effectsHeld) wakeEffects();
    }

    /** Frees both players (the activity's teardown); the next call makes them again. */
    public static synchronized void release() {
        effectsHeld = false;
        effectsPaused = false;
        stopAllEffects();
        if (pool != null) pool.release();
        pool = null;
        SOUNDS.clear();
        READY.clear();
        if (music != null) music.release();
        music = null;  // musicPath stays: resumeMusic() opens it again
        musicPaused = false;
        giveUpFocus();  // its reports find no player to touch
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
            if (!e.loop && (effectsHeld || now - e.askedAt > LATE_MS * 1_000_000L)) {
                EFFECTS.remove(id);
            } else if (!effectsSilent()) {
                start(id, e);
            }  // else it starts when the focus and the game allow
        }
    }

    private static boolean effectsSilent() {
        return effectsHeld || effectsPaused;
    }

    /** The focus is lost: the one-shots stop and go, the loops pause; new ones wait. */
    private static void holdEffects() {
        if (effectsHeld) return;
        effectsHeld = true;
        for (Iterator<Effect> it = EFFECTS.values().iterator(); it.hasNext(); ) {
            Effect e = it.next();
            if (e.loop) {
                // in the background it is paused already
                if (e.stream != 0 && pool != null && !effectsPaused) pool.pause(e.stream);
                continue;
            }
            if (e.stream != 0 && pool != null) pool.stop(e.stream);
            it.remove();
        }
        SHOTS.clear();
    }

    /** The focus is the game's again: the effects go on, unless the game is in the background. */
    private static void releaseEffects() {
        if (!effectsHeld) return;
        effectsHeld = false;
        if (!effectsPaused) wakeEffects();
    }

    /** Nothing silences the effects any more: the paused ones go on, then the waiting ones start. */
    private static void wakeEffects() {
        if (pool == null) return;
        List<Map.Entry<Integer, Effect>> waiting = new ArrayList<>();
        for (Map.Entry<Integer, Effect> entry : EFFECTS.entrySet()) {
            if (entry.getValue().stream != 0) {
                pool.resume(entry.getValue().stream);
            } else if (READY.contains(entry.getValue().sound)) {
                waiting.add(entry);
            }
        }
        for (Map.Entry<Integer, Effect> entry : waiting) start(entry.getKey(), entry.getValue());
    }

    private static AudioAttributes attributes(int contentType) {
        return new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(contentType)
                .build();
    }
}
