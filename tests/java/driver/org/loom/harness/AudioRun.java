package org.loom.harness;

import java.util.List;
import java.util.function.Supplier;
import org.loom.engine.LoomAudio;

/**
 * Drives the engine's Java sound backend (loaded from a small library of
 * its own) against the recording LoomAudio: what each backend call hands to
 * Java and what it answers, ids that never reach Java, paths that must
 * arrive unchanged, exceptions thrown in Java, many calls within one native
 * frame, and helper classes that are missing or out of date.
 *
 * Arguments: the probe library's path (the other two are not used).
 */
public final class AudioRun {
    static native boolean create(String classPath);
    static native void destroy();
    static native String name();
    static native boolean playMusic(String path, boolean loop);
    static native void pauseMusic();
    static native void resumeMusic();
    static native void stopMusic();
    static native boolean isMusicPlaying();
    static native void setMusicVolume(float volume);
    static native long playEffect(String path, boolean loop);
    static native void stopEffect(long id);
    static native void stopAllEffects();
    static native boolean isEffectPlaying(long id);
    static native void setEffectsVolume(float volume);
    static native void pauseAllEffects();
    static native void resumeAllEffects();
    static native int playEffectsInOneCall(String path, int count);

    /** A helper of an older make: playEffect answers a long. */
    static final class Stale {
        public static boolean playMusic(String path, boolean loop) { return false; }
        public static void pauseMusic() {}
        public static void resumeMusic() {}
        public static void stopMusic() {}
        public static boolean isMusicPlaying() { return false; }
        public static void setMusicVolume(float volume) {}
        public static long playEffect(String path, boolean loop) { return 0; }
        public static void stopEffect(int id) {}
        public static void stopAllEffects() {}
        public static boolean isEffectPlaying(int id) { return false; }
        public static void setEffectsVolume(float volume) {}
        public static void pauseAllEffects() {}
        public static void resumeAllEffects() {}
        public static void release() {}
    }

    private static final String HELPER = "org/loom/engine/LoomAudio";
    private static final String BGM = "/data/user/0/com.vorloapps.silkora/files/assets-7/Images/Sounds/BGM.wav";
    private static final String CLICK = "/data/user/0/com.vorloapps.silkora/files/assets-7/Images/Sounds/Sfx/Click.wav";

    /** One backend call: what Java must record, and what the call must answer. */
    private static final class Case {
        final String what;
        final Supplier<Object> call;
        final Object answer;
        final String[] recorded;

        Case(String what, Supplier<Object> call, Object answer, String... recorded) {
            this.what = what;
            this.call = call;
            this.answer = answer;
            this.recorded = recorded;
        }
    }

    private static Supplier<Object> run(Runnable r) {
        return () -> {
            r.run();
            return null;
        };
    }

    private static void check(Case c) {
        final int from = LoomAudio.CALLS.size();
        Object got;
        try {
            got = c.call.get();
        } catch (Throwable t) {
            Check.fail(c.what + ": an exception came back from native code: " + t);
            return;
        }
        List<String> seen = LoomAudio.since(from);
        Check.isTrue(seen.equals(List.of(c.recorded)), c.what + ": Java saw " + seen + ", expected " + List.of(c.recorded));
        Check.isTrue(c.answer == null ? got == null : c.answer.equals(got), c.what + ": answered " + got + ", expected " + c.answer);
    }

    public static void main(String[] args) {
        if (args.length < 1) Check.fail("usage: <probe library>");
        System.load(args[0]);

        // ---- out-of-date and missing helpers: no backend, nothing called, no exception left
        Check.isTrue(!create("org/loom/harness/NoSuchAudio"), "a missing helper class gave a backend");
        Check.isTrue(!create("org/loom/harness/AudioRun$Stale"), "a helper with a wrong signature gave a backend");
        Check.isTrue(!create("org/loom/harness/Check"), "a class without the methods gave a backend");

        Check.isTrue(create(HELPER), "no backend on the recording helper");
        Check.isTrue(name().equals("Java " + HELPER), "backend named " + name());
        long[] ids = new long[4];

        Case[] cases = {
            // ---- music
            new Case("play music", () -> playMusic(BGM, true), true, "playMusic|" + BGM + "|true"),
            new Case("music sounds", AudioRun::isMusicPlaying, true, "isMusicPlaying"),
            new Case("pause", run(AudioRun::pauseMusic), null, "pauseMusic"),
            new Case("paused music is silent", AudioRun::isMusicPlaying, false, "isMusicPlaying"),
            new Case("resume", run(AudioRun::resumeMusic), null, "resumeMusic"),
            new Case("music volume", run(() -> setMusicVolume(0.25f)), null, "setMusicVolume|0.25"),
            new Case("stop", run(AudioRun::stopMusic), null, "stopMusic"),
            new Case("one-shot music", () -> playMusic(BGM, false), true, "playMusic|" + BGM + "|false"),
            // ---- effects
            new Case("one-shot effect", () -> ids[0] = playEffect(CLICK, false), 1L, "playEffect|" + CLICK + "|false"),
            new Case("looping effect", () -> ids[1] = playEffect(CLICK, true), 2L, "playEffect|" + CLICK + "|true"),
            new Case("the loop sounds", () -> isEffectPlaying(ids[1]), true, "isEffectPlaying|2"),
            new Case("effects volume", run(() -> setEffectsVolume(0.5f)), null, "setEffectsVolume|0.5"),
            new Case("stop the loop", run(() -> stopEffect(ids[1])), null, "stopEffect|2"),
            new Case("the loop is gone", () -> isEffectPlaying(ids[1]), false, "isEffectPlaying|2"),
            new Case("another loop", () -> ids[2] = playEffect(CLICK, true), 3L, "playEffect|" + CLICK + "|true"),
            new Case("stop all", run(AudioRun::stopAllEffects), null, "stopAllEffects"),
            new Case("all are gone", () -> isEffectPlaying(ids[2]), false, "isEffectPlaying|3"),
            new Case("pause all effects", run(AudioRun::pauseAllEffects), null, "pauseAllEffects"),
            new Case("resume all effects", run(AudioRun::resumeAllEffects), null, "resumeAllEffects"),
            // ---- ids the helper never hands out stay on the native side
            new Case("stop id 0", run(() -> stopEffect(0)), null),
            new Case("stop an id past a Java int", run(() -> stopEffect(1L << 31)), null),
            new Case("ask about id 0", () -> isEffectPlaying(0), false),
            new Case("ask about the largest id", () -> isEffectPlaying((1L << 32) - 1), false),
            // ---- paths arrive as they are, whatever they hold
            new Case("a path in many scripts", () -> playEffect("Sounds/Crème brûlée ☃ 🎉.wav", false), 4L,
                    "playEffect|Sounds/Crème brûlée ☃ 🎉.wav|false"),
            new Case("an empty path", () -> playMusic("", true), true, "playMusic||true"),
        };
        for (Case c : cases) check(c);

        // ---- files the helper cannot play
        LoomAudio.playable = false;
        check(new Case("unplayable music", () -> playMusic(BGM, true), false, "playMusic|" + BGM + "|true"));
        check(new Case("unplayable effect", () -> playEffect(CLICK, false), 0L, "playEffect|" + CLICK + "|false"));
        LoomAudio.playable = true;

        // ---- an exception in Java: cleared, logged, and the call counts as nothing played
        Case[] throwing = {
            new Case("playMusic", () -> playMusic(BGM, true), false, "playMusic|" + BGM + "|true"),
            new Case("pauseMusic", run(AudioRun::pauseMusic), null, "pauseMusic"),
            new Case("isMusicPlaying", AudioRun::isMusicPlaying, false, "isMusicPlaying"),
            new Case("setMusicVolume", run(() -> setMusicVolume(1f)), null, "setMusicVolume|1.0"),
            new Case("playEffect", () -> playEffect(CLICK, true), 0L, "playEffect|" + CLICK + "|true"),
            new Case("stopEffect", run(() -> stopEffect(7)), null, "stopEffect|7"),
            new Case("isEffectPlaying", () -> isEffectPlaying(7), false, "isEffectPlaying|7"),
            new Case("stopAllEffects", run(AudioRun::stopAllEffects), null, "stopAllEffects"),
            new Case("pauseAllEffects", run(AudioRun::pauseAllEffects), null, "pauseAllEffects"),
            new Case("resumeAllEffects", run(AudioRun::resumeAllEffects), null, "resumeAllEffects"),
        };
        for (Case c : throwing) {
            LoomAudio.throwFrom = c.what;
            check(c);
        }
        LoomAudio.throwFrom = "";
        check(new Case("a call after the exceptions", () -> playEffect(CLICK, false), 5L, "playEffect|" + CLICK + "|false"));

        // ---- a busy scene: many calls within one native frame
        final int many = 500;
        final int before = LoomAudio.CALLS.size();
        Check.isTrue(playEffectsInOneCall(CLICK, many) == many, "not every effect of one native frame started");
        Check.isTrue(LoomAudio.CALLS.size() - before == 2 * many, "calls of one native frame were lost");

        // ---- teardown lets the helper release its players
        check(new Case("teardown", run(AudioRun::destroy), null, "release"));
        LoomAudio.throwFrom = "release";
        Check.isTrue(create(HELPER), "no second backend");
        check(new Case("a teardown that throws", run(AudioRun::destroy), null, "release"));
        LoomAudio.throwFrom = "";

        System.out.println("HARNESS OK audio");
    }
}
