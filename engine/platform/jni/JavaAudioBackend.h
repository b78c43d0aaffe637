// The AudioBackend of a host with a Java VM (Android): every call goes to
// the static methods of the engine's Java sound helper,
// org.loom.engine.LoomAudio (MediaPlayer for the music, SoundPool for the
// effects), which keeps the players, their state and the effect ids.
//
//     if (auto java = loom::JavaAudioBackend::create())   // in JNI_OnLoad
//         loom::AudioEngine::shared().setBackend(std::move(java));
//
// Calls come from the AudioEngine's thread (the GL thread on Android) and
// reach Java on that same thread; the helper serialises them against its
// own callbacks. A Java exception is cleared, logged with what it said, and
// counts as nothing played.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/jni/JavaStaticMethods.h"
#include "engine/services/AudioBackend.h"

namespace loom {

class JavaAudioBackend : public AudioBackend {
public:
    // Null, with a log line, when the class or one of its methods is missing.
    static std::unique_ptr<JavaAudioBackend> create(const char* classPath = kClass);
    // Lets the helper release its players.
    ~JavaAudioBackend() override;

    const char* name() const override { return name_.c_str(); }

    bool playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float volume) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    // The helper's static methods and their JNI signatures.
    static const char* const kClass;
    static const JavaMethod kMethods[];

private:
    explicit JavaAudioBackend(const char* classPath);
    // The calling thread's environment, or null (logged) when there is none.
    JNIEnv* env() const;
    // After each call: a pending exception is cleared and logged; true if there was one.
    bool threw(JNIEnv* env, int method) const;
    void callVoid(int method) const;
    bool callBool(int method) const;
    void callFloat(int method, float value) const;

    std::string classPath_;
    std::string name_;
    JavaStaticMethods java_;
};

}  // namespace loom
