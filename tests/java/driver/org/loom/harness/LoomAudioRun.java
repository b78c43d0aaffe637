package org.loom.harness;

import android.media.MediaPlayer;
import android.media.SoundPool;
import java.util.List;
import org.loom.engine.LoomAudio;

/**
 * The engine's own Android sound helper, LoomAudio, on scripted stand-ins of
 * MediaPlayer and SoundPool (tests/java/media): what it asks of the players
 * for each call, effects that wait for their sound, loads that fail, the
 * music's pause, resume and teardown.
 *
 * Arguments: (unused), the resource root, (unused).
 */
public final class LoomAudioRun {
    private static String sounds;

    private static String file(String name) {
        return sounds + "/" + name;
    }

    /** What the pool was asked while `r` ran. */
    private static List<String> pool(Runnable r) {
        final int from = SoundPool.CALLS.size();
        r.run();
        return List.copyOf(SoundPool.CALLS.subList(from, SoundPool.CALLS.size()));
    }

    /** What the music players were asked while `r` ran. */
    private static List<String> player(Runnable r) {
        final int from = MediaPlayer.CALLS.size();
        r.run();
        return List.copyOf(MediaPlayer.CALLS.subList(from, MediaPlayer.CALLS.size()));
    }

    private static void expect(String what, List<String> got, String... want) {
        Check.isTrue(got.equals(List.of(want)), what + ": the player was asked " + got + ", expected " + List.of(want));
    }

    private static SoundPool newestPool() {
        return SoundPool.MADE.get(SoundPool.MADE.size() - 1);
    }

    public static void main(String[] args) throws InterruptedException {
        if (args.length < 2) Check.fail("usage: <unused> <resource root>");
        sounds = args[1] + "/Images/Sounds";
        final int[] id = new int[8];

        // ---- effects: loaded once, started when the load completes
        expect("a first effect loads its sound",
                pool(() -> id[0] = LoomAudio.playEffect(file("Sfx/Click.wav"), false)), "load|Click.wav|sound 1");
        SoundPool first = newestPool();
        Check.isTrue(first.maxStreams == LoomAudio.MAX_STREAMS, "the pool holds " + first.maxStreams + " streams");
        Check.isTrue(first.attributes.toString().equals("usage 14 content 4"), "effects play as " + first.attributes);
        Check.isTrue(id[0] == 1 && LoomAudio.isEffectPlaying(id[0]), "a waiting effect counts as playing");
        expect("the same file is not loaded twice",
                pool(() -> id[1] = LoomAudio.playEffect(file("Sfx/Click.wav"), true)));
        expect("the load completes: both start, the loop looping above the one-shot",
                pool(() -> first.finishLoad(1, 0)),
                "play|sound 1|1.0|priority 0|loop 0|stream 1", "play|sound 1|1.0|priority 1|loop -1|stream 2");
        Check.isTrue(!LoomAudio.isEffectPlaying(id[0]), "a started one-shot is not reported as playing");
        Check.isTrue(LoomAudio.isEffectPlaying(id[1]), "a started loop plays");
        expect("a loaded sound plays at once",
                pool(() -> id[2] = LoomAudio.playEffect(file("Sfx/Click.wav"), false)),
                "play|sound 1|1.0|priority 0|loop 0|stream 3");
        expect("the volume reaches every stream", pool(() -> LoomAudio.setEffectsVolume(0.5f)),
                "setVolume|stream 1|0.5", "setVolume|stream 2|0.5", "setVolume|stream 3|0.5");
        expect("stopping the loop", pool(() -> LoomAudio.stopEffect(id[1])), "stop|stream 2");
        Check.isTrue(!LoomAudio.isEffectPlaying(id[1]), "a stopped loop plays on");
        expect("an unknown id", pool(() -> LoomAudio.stopEffect(12345)));

        // ---- a loop stopped while its sound loads never starts
        expect("a loop on a new file", pool(() -> id[3] = LoomAudio.playEffect(file("Sfx/Shower.wav"), true)),
                "load|Shower.wav|sound 2");
        expect("stopped before its sound is in", pool(() -> LoomAudio.stopEffect(id[3])));
        expect("its load completes", pool(() -> first.finishLoad(2, 0)));

        // ---- a one-shot that waited too long is dropped; a loop starts however late
        expect("two effects on a new file", pool(() -> {
            id[4] = LoomAudio.playEffect(file("Pointer.wav"), false);
            id[5] = LoomAudio.playEffect(file("Pointer.wav"), true);
        }), "load|Pointer.wav|sound 3");
        Thread.sleep(LoomAudio.LATE_MS + 100);
        expect("a late load", pool(() -> first.finishLoad(3, 0)),
                "play|sound 3|0.5|priority 1|loop -1|stream 4");
        Check.isTrue(!LoomAudio.isEffectPlaying(id[4]) && LoomAudio.isEffectPlaying(id[5]), "the late one-shot waits on");

        // ---- a load that fails drops what waits and is tried again next time
        expect("a file that will not decode", pool(() -> id[6] = LoomAudio.playEffect(file("Sfx/Comb.wav"), true)),
                "load|Comb.wav|sound 4");
        expect("its load fails", pool(() -> first.finishLoad(4, 1)));
        Check.isTrue(!LoomAudio.isEffectPlaying(id[6]), "an effect whose sound failed waits on");
        expect("asked again, it loads again", pool(() -> LoomAudio.playEffect(file("Sfx/Comb.wav"), false)),
                "load|Comb.wav|sound 5");
        Check.isTrue(LoomAudio.playEffect(file("Sfx/Missing.wav"), false) == 0, "a missing file gave an id");

        // ---- stopping everything: the loops, the recent one-shots, and what waits
        LoomAudio.stopAllEffects();
        for (int i = 0; i < LoomAudio.MAX_STREAMS + 2; i++) LoomAudio.playEffect(file("Sfx/Click.wav"), false);
        final int loop = LoomAudio.playEffect(file("Sfx/Shower.wav"), true);
        final int waiting = LoomAudio.playEffect(file("Sfx/Towel_Rub.wav"), true);
        List<String> stops = pool(LoomAudio::stopAllEffects);
        Check.isTrue(stops.size() == LoomAudio.MAX_STREAMS + 1, "stopping all stopped " + stops);
        Check.isTrue(!LoomAudio.isEffectPlaying(loop) && !LoomAudio.isEffectPlaying(waiting), "effects play on after stopping all");
        expect("nothing starts after stopping all", pool(() -> first.finishLoad(6, 0)));

        // ---- teardown: the pool goes with what waits; the next effect makes a new
        // pool, and a late report of the old one starts nothing in it
        LoomAudio.playEffect(file("Sfx/Strip_Pick.wav"), true);
        expect("teardown", pool(LoomAudio::release), "release");
        expect("after teardown a new pool loads anew", pool(() -> LoomAudio.playEffect(file("Sfx/Click.wav"), false)),
                "load|Click.wav|sound 1");
        SoundPool second = newestPool();
        Check.isTrue(second != first, "no new pool after teardown");
        expect("a report from the released pool", pool(() -> first.finishLoad(1, 0)));
        expect("the new pool's own report", pool(() -> second.finishLoad(1, 0)),
                "play|sound 1|0.5|priority 0|loop 0|stream 1");
        LoomAudio.release();

        // ---- music
        final String bgm = file("BGM.wav");
        expect("the music starts", player(() -> Check.isTrue(LoomAudio.playMusic(bgm, true), "the music did not play")),
                "new", "setAudioAttributes|usage 14 content 2", "setDataSource|open file", "setLooping|true",
                "prepare", "setVolume|1.0|1.0", "start");
        Check.isTrue(LoomAudio.isMusicPlaying(), "the music is not playing");
        expect("pause", player(LoomAudio::pauseMusic), "pause");
        Check.isTrue(!LoomAudio.isMusicPlaying(), "paused music plays");
        expect("a second pause", player(LoomAudio::pauseMusic));
        expect("resume", player(LoomAudio::resumeMusic), "start");
        expect("a resume while playing", player(LoomAudio::resumeMusic));
        expect("volume", player(() -> LoomAudio.setMusicVolume(0.25f)), "setVolume|0.25|0.25");

        // the activity goes: paused, then released; the next activity's resume starts the track again
        LoomAudio.pauseMusic();
        expect("teardown", player(LoomAudio::release), "release");
        Check.isTrue(!LoomAudio.isMusicPlaying(), "released music plays");
        expect("resume after teardown", player(LoomAudio::resumeMusic),
                "new", "setAudioAttributes|usage 14 content 2", "setDataSource|open file", "setLooping|true",
                "prepare", "setVolume|0.25|0.25", "start");

        // another track replaces it
        expect("a one-shot track", player(() -> LoomAudio.playMusic(file("Sfx/Shower.wav"), false)),
                "stop", "release", "new", "setAudioAttributes|usage 14 content 2", "setDataSource|open file",
                "setLooping|false", "prepare", "setVolume|0.25|0.25", "start");
        // a track that ended is not brought back by a later resume
        MediaPlayer.MADE.get(MediaPlayer.MADE.size() - 1).playToTheEnd();
        Check.isTrue(!LoomAudio.isMusicPlaying(), "an ended track plays");
        LoomAudio.release();
        expect("resume after an ended track's teardown", player(LoomAudio::resumeMusic));

        // files that cannot be played
        Check.isTrue(!LoomAudio.playMusic(file("Missing.wav"), true), "a missing file played");
        MediaPlayer.failPrepare = true;
        expect("a file that cannot be decoded", player(() -> Check.isTrue(!LoomAudio.playMusic(bgm, true), "it played")),
                "new", "setAudioAttributes|usage 14 content 2", "setDataSource|open file", "setLooping|true",
                "prepare", "release");
        Check.isTrue(!LoomAudio.isMusicPlaying(), "music after a failed start");
        expect("calls with no music", player(() -> {
            LoomAudio.pauseMusic();
            LoomAudio.resumeMusic();
            LoomAudio.stopMusic();
            LoomAudio.setMusicVolume(1f);
        }));

        // stop ends the track for good
        LoomAudio.playMusic(bgm, true);
        expect("stop", player(LoomAudio::stopMusic), "stop", "release");
        LoomAudio.release();
        expect("resume after stop and teardown", player(LoomAudio::resumeMusic));

        System.out.println("HARNESS OK loom audio");
    }
}
