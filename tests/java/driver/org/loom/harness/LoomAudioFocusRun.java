package org.loom.harness;

import android.content.Context;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.Build;
import java.util.ArrayList;
import java.util.List;
import org.loom.engine.LoomAudio;

/**
 * The sound helper's audio focus, on the scripted stand-ins of MediaPlayer,
 * SoundPool and AudioManager (tests/java/media): a table of stories, each a
 * row of steps (a call of the game's or a focus change the system reports)
 * with what the music player, the effects' pool and the focus were asked,
 * and whether the music sounds after it. The table runs once as a phone of
 * API 34 (AudioFocusRequest) and once as one of API 21 (the older calls).
 *
 * Arguments: (unused), the resource root, (unused).
 */
public final class LoomAudioFocusRun {
    private static String sounds;
    private static int loop;  // the looping effect of effects()

    private static String file(String name) {
        return sounds + "/" + name;
    }

    private static final class Step {
        final String what;
        final Runnable action;
        final String[] player;
        final String[] pool;
        final String[] focus;
        final boolean musicPlays;

        Step(String what, Runnable action, String[] player, String[] pool, String[] focus, boolean musicPlays) {
            this.what = what;
            this.action = action;
            this.player = player;
            this.pool = pool;
            this.focus = focus;
            this.musicPlays = musicPlays;
        }
    }

    private static Step step(String what, Runnable action, String[] player, String[] pool, String[] focus,
                             boolean musicPlays) {
        return new Step(what, action, player, pool, focus, musicPlays);
    }

    private static String[] player(String... calls) { return calls; }
    private static String[] pool(String... calls) { return calls; }
    private static String[] focus(String... calls) { return calls; }
    private static final String[] NONE = {};

    private static String[] concat(String[] a, String... b) {
        List<String> all = new ArrayList<>(List.of(a));
        all.addAll(List.of(b));
        return all.toArray(new String[0]);
    }

    // what opening a track asks of its player, up to its start
    private static String[] open(boolean looping, float volume) {
        return new String[] {"new", "setAudioAttributes|usage 14 content 2", "setDataSource|open file",
                "setLooping|" + looping, "prepare", "setVolume|" + volume + "|" + volume};
    }
    private static final String[] OPENED = open(true, 1f);
    private static final String[] STARTED = concat(OPENED, "start");
    private static final String[] REPLACED = concat(concat(player("stop", "release"), OPENED), "start");

    // the game's calls and the system's reports
    private static final Runnable MUSIC = () -> Check.isTrue(LoomAudio.playMusic(file("BGM.wav"), true), "no music");
    private static final Runnable PAUSE = LoomAudio::pauseMusic;
    private static final Runnable RESUME = LoomAudio::resumeMusic;
    private static final Runnable STOP = LoomAudio::stopMusic;
    private static final Runnable RELEASE = LoomAudio::release;
    private static final Runnable GAIN = () -> AudioManager.deliver(AudioManager.AUDIOFOCUS_GAIN);
    private static final Runnable LOSS = () -> AudioManager.deliver(AudioManager.AUDIOFOCUS_LOSS);
    private static final Runnable TRANSIENT = () -> AudioManager.deliver(AudioManager.AUDIOFOCUS_LOSS_TRANSIENT);
    private static final Runnable DUCK = () -> AudioManager.deliver(AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK);
    private static final Runnable REFUSING = () -> AudioManager.answer = AudioManager.AUDIOFOCUS_REQUEST_FAILED;
    private static final Runnable GRANTING = () -> AudioManager.answer = AudioManager.AUDIOFOCUS_REQUEST_GRANTED;

    private static Runnable volume(float v) {
        return () -> LoomAudio.setMusicVolume(v);
    }

    /** A one-shot (stream 1) and a loop (stream 2) of a sound loaded into a new pool. */
    private static final Runnable EFFECTS = () -> {
        LoomAudio.playEffect(file("Sfx/Click.wav"), false);
        loop = LoomAudio.playEffect(file("Sfx/Click.wav"), true);
        SoundPool.MADE.get(SoundPool.MADE.size() - 1).finishLoad(1, 0);
    };
    private static final String[] EFFECTS_PLAY = pool("load|Click.wav|sound 1",
            "play|sound 1|1.0|priority 0|loop 0|stream 1", "play|sound 1|1.0|priority 1|loop -1|stream 2");
    private static final String[] EFFECTS_HELD = pool("stop|stream 1", "pause|stream 2");

    /** While the focus is lost: a one-shot is dropped, a loop on a new sound waits once loaded. */
    private static final Runnable EFFECTS_WHILE_LOST = () -> {
        Check.isTrue(LoomAudio.playEffect(file("Sfx/Click.wav"), false) == 0, "a one-shot played without focus");
        Check.isTrue(LoomAudio.isEffectPlaying(loop), "a paused loop counts as stopped");
        LoomAudio.playEffect(file("Sfx/Shower.wav"), true);
        SoundPool.MADE.get(SoundPool.MADE.size() - 1).finishLoad(2, 0);
    };
    private static final String[] EFFECTS_BACK = pool("resume|stream 2", "play|sound 2|1.0|priority 1|loop -1|stream 3");

    // the game going to the background and coming back (after the music's pause and resume)
    private static final Runnable BACKGROUND = LoomAudio::pauseAllEffects;
    private static final Runnable FOREGROUND = LoomAudio::resumeAllEffects;
    private static final String[] EFFECTS_PAUSED = pool("pause|stream 1", "pause|stream 2");
    private static final String[] EFFECTS_RESUMED = pool("resume|stream 1", "resume|stream 2");

    /** In the background: the loop is stopped, a one-shot and a loop on a new sound are asked for. */
    private static final Runnable EFFECTS_IN_THE_BACKGROUND = () -> {
        LoomAudio.stopEffect(loop);
        Check.isTrue(LoomAudio.playEffect(file("Sfx/Click.wav"), false) != 0, "a one-shot in the background was refused");
        LoomAudio.playEffect(file("Sfx/Shower.wav"), true);
        SoundPool.MADE.get(SoundPool.MADE.size() - 1).finishLoad(2, 0);
    };

    private static final class Story {
        final String what;
        final Step[] steps;

        Story(String what, Step... steps) {
            this.what = what;
            this.steps = steps;
        }
    }

    private static Story[] stories() {
        final String[] request = focus("request");
        final String[] abandon = focus("abandon");
        return new Story[] {
            new Story("a moment's loss (a call, an alarm): all pauses and comes back",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("effects", EFFECTS, NONE, EFFECTS_PLAY, NONE, true),
                step("transient loss", TRANSIENT, player("pause"), EFFECTS_HELD, NONE, false),
                step("effects asked meanwhile", EFFECTS_WHILE_LOST, NONE, pool("load|Shower.wav|sound 2"), NONE, false),
                step("the activity resumes meanwhile", RESUME, NONE, NONE, NONE, false),
                step("a second transient loss", TRANSIENT, NONE, NONE, NONE, false),
                step("gain", GAIN, player("start"), EFFECTS_BACK, NONE, true),
                step("a second gain", GAIN, NONE, NONE, NONE, true)),
            new Story("ducking: the music is lowered, the effects are not",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("half volume", volume(0.5f), player("setVolume|0.5|0.5"), NONE, NONE, true),
                step("effects", EFFECTS, NONE, EFFECTS_PLAY, NONE, true),
                step("can duck", DUCK, player("setVolume|0.1|0.1"), NONE, NONE, true),
                step("the game's volume while ducked", volume(1f), player("setVolume|0.2|0.2"), NONE, NONE, true),
                step("gain", GAIN, player("setVolume|1.0|1.0"), NONE, NONE, true)),
            new Story("a loss for good (another app's music): no taking it back until the game resumes",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("effects", EFFECTS, NONE, EFFECTS_PLAY, NONE, true),
                step("loss", LOSS, player("pause"), EFFECTS_HELD, abandon, false),
                step("a late report to the given-up request", GAIN, NONE, NONE, NONE, false),
                step("effects asked meanwhile", EFFECTS_WHILE_LOST, NONE, pool("load|Shower.wav|sound 2"), NONE, false),
                step("the activity resumes", RESUME, player("start"), EFFECTS_BACK, request, true)),
            new Story("a loss for good, then the game starts music again",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("loss", LOSS, player("pause"), NONE, abandon, false),
                step("a track again", MUSIC, REPLACED, NONE, request, true)),
            new Story("a moment's loss that becomes one for good",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("transient loss", TRANSIENT, player("pause"), NONE, NONE, false),
                step("loss", LOSS, NONE, NONE, abandon, false),
                step("a late gain", GAIN, NONE, NONE, NONE, false),
                step("the activity resumes", RESUME, player("start"), NONE, request, true)),
            new Story("the activity pauses during a call: nothing comes back by itself",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("effects", EFFECTS, NONE, EFFECTS_PLAY, NONE, true),
                step("transient loss", TRANSIENT, player("pause"), EFFECTS_HELD, NONE, false),
                step("the activity pauses", PAUSE, NONE, NONE, abandon, false),
                step("the call ends: a gain to the given-up request", GAIN, NONE, NONE, NONE, false),
                step("the activity resumes", RESUME, player("start"), pool("resume|stream 2"), request, true)),
            new Story("refused (in a call): ready but silent until the next resume",
                step("the system refuses", REFUSING, NONE, NONE, NONE, false),
                step("music starts", MUSIC, OPENED, NONE, request, false),
                step("a resume, refused again", RESUME, NONE, NONE, request, false),
                step("pause", PAUSE, NONE, NONE, NONE, false),
                step("the system grants", GRANTING, NONE, NONE, NONE, false),
                step("resume", RESUME, player("start"), NONE, request, true)),
            new Story("the game's pause, resume, stop, and a track's end give it back",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("pause", PAUSE, player("pause"), NONE, abandon, false),
                step("a second pause", PAUSE, NONE, NONE, NONE, false),
                step("resume", RESUME, player("start"), NONE, request, true),
                step("stop", STOP, player("stop", "release"), NONE, abandon, false),
                step("a report to the given-up request", LOSS, NONE, NONE, NONE, false),
                step("a track that plays once",
                    () -> LoomAudio.playMusic(file("Sfx/Shower.wav"), false),
                    concat(open(false, 1f), "start"), NONE, request, true),
                step("it ends", () -> MediaPlayer.MADE.get(MediaPlayer.MADE.size() - 1).playToTheEnd(),
                    NONE, NONE, abandon, false)),
            new Story("another track keeps the focus, also through a moment's loss",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("a new track", MUSIC, REPLACED, NONE, NONE, true),
                step("transient loss", TRANSIENT, player("pause"), NONE, NONE, false),
                step("a new track meanwhile", MUSIC, concat(player("stop", "release"), OPENED), NONE, NONE, false),
                step("gain", GAIN, player("start"), NONE, NONE, true)),
            new Story("after release, reports touch no player",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("effects", EFFECTS, NONE, EFFECTS_PLAY, NONE, true),
                step("duck", DUCK, player("setVolume|0.2|0.2"), NONE, NONE, true),
                step("the activity goes", RELEASE, player("release"),
                    pool("stop|stream 1", "stop|stream 2", "release"), abandon, false),
                step("a loss", LOSS, NONE, NONE, NONE, false),
                step("a moment's loss", TRANSIENT, NONE, NONE, NONE, false),
                step("a duck", DUCK, NONE, NONE, NONE, false),
                step("a gain", GAIN, NONE, NONE, NONE, false),
                step("the next activity resumes", RESUME, STARTED, NONE, request, true)),
            new Story("a muted game holds no focus: a parent's music plays on",
                step("muted", volume(0f), NONE, NONE, NONE, false),
                step("music starts", MUSIC, concat(open(true, 0f), "start"), NONE, NONE, true),
                step("sound on", volume(1f), player("setVolume|1.0|1.0"), NONE, focus("request while playing"), true),
                step("muted again", volume(0f), player("setVolume|0.0|0.0"), NONE, abandon, true)),
            new Story("the background: every effect pauses, and what was not stopped comes back",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("effects", EFFECTS, NONE, EFFECTS_PLAY, NONE, true),
                step("the music pauses", PAUSE, player("pause"), NONE, abandon, false),
                step("the effects pause", BACKGROUND, NONE, EFFECTS_PAUSED, NONE, false),
                step("the background again", BACKGROUND, NONE, NONE, NONE, false),
                step("effects meanwhile", EFFECTS_IN_THE_BACKGROUND, NONE,
                    pool("stop|stream 2", "load|Shower.wav|sound 2"), NONE, false),
                step("the music resumes", RESUME, player("start"), NONE, request, true),
                step("the effects resume", FOREGROUND, NONE,
                    pool("resume|stream 1", "play|sound 1|1.0|priority 0|loop 0|stream 3",
                        "play|sound 2|1.0|priority 1|loop -1|stream 4"), NONE, true),
                step("the foreground again", FOREGROUND, NONE, NONE, NONE, true)),
            new Story("the foreground without a background changes nothing",
                step("effects", EFFECTS, NONE, EFFECTS_PLAY, NONE, false),
                step("the foreground", FOREGROUND, NONE, NONE, NONE, false),
                step("background and foreground", () -> {
                    BACKGROUND.run();
                    FOREGROUND.run();
                }, NONE, concat(EFFECTS_PAUSED, EFFECTS_RESUMED), NONE, false)),
            new Story("back from the background in a call: the effects wait for the focus",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("effects", EFFECTS, NONE, EFFECTS_PLAY, NONE, true),
                step("transient loss", TRANSIENT, player("pause"), EFFECTS_HELD, NONE, false),
                step("the music pauses", PAUSE, NONE, NONE, abandon, false),
                step("the effects pause: silent already", BACKGROUND, NONE, NONE, NONE, false),
                step("the call goes on", REFUSING, NONE, NONE, NONE, false),
                step("the music resumes, refused", RESUME, NONE, NONE, request, false),
                step("the effects resume: the focus is still lost", FOREGROUND, NONE, NONE, NONE, false),
                step("the call ends", GRANTING, NONE, NONE, NONE, false),
                step("the activity resumes", RESUME, player("start"), pool("resume|stream 2"), request, true)),
            new Story("back from the background after a call: the focus first, then the effects",
                step("music starts", MUSIC, STARTED, NONE, request, true),
                step("effects", EFFECTS, NONE, EFFECTS_PLAY, NONE, true),
                step("transient loss", TRANSIENT, player("pause"), EFFECTS_HELD, NONE, false),
                step("the music pauses", PAUSE, NONE, NONE, abandon, false),
                step("the effects pause", BACKGROUND, NONE, NONE, NONE, false),
                step("the music resumes: granted, the effects still paused", RESUME, player("start"), NONE,
                    request, true),
                step("the effects resume", FOREGROUND, NONE, pool("resume|stream 2"), NONE, true)),
            new Story("no music: effects play without focus and a stale report changes nothing",
                step("effects", EFFECTS, NONE, EFFECTS_PLAY, NONE, false),
                step("a report to an old request", LOSS, NONE, NONE, NONE, false),
                step("a one-shot", () -> LoomAudio.playEffect(file("Sfx/Click.wav"), false),
                    NONE, pool("play|sound 1|1.0|priority 0|loop 0|stream 3"), NONE, false)),
        };
    }

    private static List<String> since(List<String> calls, int from) {
        return List.copyOf(calls.subList(from, calls.size()));
    }

    private static List<String> focusCalls(String[] want, String request) {
        List<String> out = new ArrayList<>();
        for (String w : want) {
            if (w.equals("request")) out.add(request);
            else if (w.equals("request while playing")) out.add(request + "|while playing");
            else out.add(w);
        }
        return out;
    }

    private static void expect(String where, String what, List<String> got, List<String> want) {
        Check.isTrue(got.equals(want), where + ": " + what + " was asked " + got + ", expected " + want);
    }

    private static void run(int api, String request) {
        Build.VERSION.SDK_INT = api;
        for (Story story : stories()) {
            // each story from nothing: no track, a fresh pool, full volume, requests granted
            LoomAudio.stopMusic();
            LoomAudio.release();
            LoomAudio.setMusicVolume(1f);
            AudioManager.answer = AudioManager.AUDIOFOCUS_REQUEST_GRANTED;
            for (Step s : story.steps) {
                final int p = MediaPlayer.CALLS.size();
                final int e = SoundPool.CALLS.size();
                final int f = AudioManager.CALLS.size();
                s.action.run();
                final String where = "API " + api + ", " + story.what + ", " + s.what;
                expect(where, "the music player", since(MediaPlayer.CALLS, p), List.of(s.player));
                expect(where, "the effects' pool", since(SoundPool.CALLS, e), List.of(s.pool));
                expect(where, "the audio focus", since(AudioManager.CALLS, f), focusCalls(s.focus, request));
                Check.isTrue(LoomAudio.isMusicPlaying() == s.musicPlays,
                        where + ": the music " + (s.musicPlays ? "is silent" : "plays"));
            }
        }
    }

    public static void main(String[] args) {
        if (args.length < 2) Check.fail("usage: <unused> <resource root>");
        sounds = args[1] + "/Images/Sounds";
        LoomAudio.attach(new Context());
        run(34, "request|gain 1|usage 14 content 2|main looper");
        run(21, "request|stream 3|gain 1");
        System.out.println("HARNESS OK loom audio focus");
    }
}
