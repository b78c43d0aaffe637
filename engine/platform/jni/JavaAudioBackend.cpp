#include "engine/platform/jni/JavaAudioBackend.h"

#include <climits>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"

namespace loom {

const char* const JavaAudioBackend::kClass = "org/loom/engine/LoomAudio";

namespace {
enum {
    kPlayMusic,
    kPauseMusic,
    kResumeMusic,
    kStopMusic,
    kIsMusicPlaying,
    kSetMusicVolume,
    kPlayEffect,
    kStopEffect,
    kStopAllEffects,
    kIsEffectPlaying,
    kSetEffectsVolume,
    kPauseAllEffects,
    kResumeAllEffects,
    kRelease,
};
}  // namespace

const JavaMethod JavaAudioBackend::kMethods[] = {
    {"playMusic", "(Ljava/lang/String;Z)Z"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"stopMusic", "()V"},
    {"isMusicPlaying", "()Z"},
    {"setMusicVolume", "(F)V"},
    {"playEffect", "(Ljava/lang/String;Z)I"},
    {"stopEffect", "(I)V"},
    {"stopAllEffects", "()V"},
    {"isEffectPlaying", "(I)Z"},
    {"setEffectsVolume", "(F)V"},
    {"pauseAllEffects", "()V"},
    {"resumeAllEffects", "()V"},
    {"release", "()V"},
};
static_assert(std::size(JavaAudioBackend::kMethods) == kRelease + 1, "one entry per method");

JavaAudioBackend::JavaAudioBackend(const char* classPath)
    : classPath_(classPath ? classPath : ""), name_("Java " + classPath_) {}

std::unique_ptr<JavaAudioBackend> JavaAudioBackend::create(const char* classPath) {
    std::unique_ptr<JavaAudioBackend> b(new JavaAudioBackend(classPath));
    if (!b->java_.bind(classPath, kMethods, std::size(kMethods))) {
        log("audio: no Java sound helper %s, so the game plays without sound", b->classPath_.c_str());
        return nullptr;
    }
    return b;
}

JavaAudioBackend::~JavaAudioBackend() {
    if (java_.bound()) callVoid(kRelease);
}

JNIEnv* JavaAudioBackend::env() const {
    JNIEnv* e = JniHelper::getEnv();
    if (!e) log("audio: no Java environment on this thread; nothing played");
    return e;
}

bool JavaAudioBackend::threw(JNIEnv* e, int method) const {
    if (!e->ExceptionCheck()) return false;
    const std::string what = JniHelper::takeException(e);
    log("audio: %s.%s threw %s (cleared)", classPath_.c_str(), kMethods[method].name, what.c_str());
    return true;
}

void JavaAudioBackend::callVoid(int method) const {
    JNIEnv* e = env();
    if (!e) return;
    e->CallStaticVoidMethod(java_.cls(), java_.id(method));
    threw(e, method);
}

bool JavaAudioBackend::callBool(int method) const {
    JNIEnv* e = env();
    if (!e) return false;
    const jboolean r = e->CallStaticBooleanMethod(java_.cls(), java_.id(method));
    return !threw(e, method) && r == JNI_TRUE;
}

void JavaAudioBackend::callFloat(int method, float value) const {
    JNIEnv* e = env();
    if (!e) return;
    e->CallStaticVoidMethod(java_.cls(), java_.id(method), static_cast<jfloat>(value));
    threw(e, method);
}

// ---------------------------------------------------------------------------
// Music
// ---------------------------------------------------------------------------

bool JavaAudioBackend::playMusic(const std::string& path, bool loop) {
    JNIEnv* e = env();
    if (!e) return false;
    ScopedLocalRef<jstring> jpath(e, JniHelper::string2jstring(e, path));
    if (!jpath) return false;
    const jboolean r = e->CallStaticBooleanMethod(java_.cls(), java_.id(kPlayMusic), jpath.get(),
                                                  loop ? JNI_TRUE : JNI_FALSE);
    return !threw(e, kPlayMusic) && r == JNI_TRUE;
}

void JavaAudioBackend::pauseMusic() { callVoid(kPauseMusic); }
void JavaAudioBackend::resumeMusic() { callVoid(kResumeMusic); }
void JavaAudioBackend::stopMusic() { callVoid(kStopMusic); }
bool JavaAudioBackend::isMusicPlaying() const { return callBool(kIsMusicPlaying); }
void JavaAudioBackend::setMusicVolume(float volume) { callFloat(kSetMusicVolume, volume); }

// ---------------------------------------------------------------------------
// Effects: the helper's ids are positive ints; anything else never came from it
// ---------------------------------------------------------------------------

unsigned JavaAudioBackend::playEffect(const std::string& path, bool loop) {
    JNIEnv* e = env();
    if (!e) return 0;
    ScopedLocalRef<jstring> jpath(e, JniHelper::string2jstring(e, path));
    if (!jpath) return 0;
    const jint id = e->CallStaticIntMethod(java_.cls(), java_.id(kPlayEffect), jpath.get(),
                                           loop ? JNI_TRUE : JNI_FALSE);
    if (threw(e, kPlayEffect) || id <= 0) return 0;
    return static_cast<unsigned>(id);
}

void JavaAudioBackend::stopEffect(unsigned id) {
    if (id == 0 || id > static_cast<unsigned>(INT_MAX)) return;
    JNIEnv* e = env();
    if (!e) return;
    e->CallStaticVoidMethod(java_.cls(), java_.id(kStopEffect), static_cast<jint>(id));
    threw(e, kStopEffect);
}

void JavaAudioBackend::stopAllEffects() { callVoid(kStopAllEffects); }

bool JavaAudioBackend::isEffectPlaying(unsigned id) const {
    if (id == 0 || id > static_cast<unsigned>(INT_MAX)) return false;
    JNIEnv* e = env();
    if (!e) return false;
    const jboolean r = e->CallStaticBooleanMethod(java_.cls(), java_.id(kIsEffectPlaying), static_cast<jint>(id));
    return !threw(e, kIsEffectPlaying) && r == JNI_TRUE;
}

void JavaAudioBackend::setEffectsVolume(float volume) { callFloat(kSetEffectsVolume, volume); }
void JavaAudioBackend::pauseAllEffects() { callVoid(kPauseAllEffects); }
void JavaAudioBackend::resumeAllEffects() { callVoid(kResumeAllEffects); }

}  // namespace loom
