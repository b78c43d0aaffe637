// Native side of org.loom.harness.AudioRun: the Java sound backend, made and
// driven from Java one call at a time, so the driver can check what reached
// its recording helper class.
#include <jni.h>

#include <memory>
#include <string>

#include "engine/platform/jni/JavaAudioBackend.h"
#include "engine/platform/jni/JniHelper.h"

using loom::JavaAudioBackend;
using loom::JniHelper;

namespace {

std::unique_ptr<JavaAudioBackend> gBackend;

std::string text(JNIEnv* env, jstring s) { return JniHelper::jstring2string(env, s); }

// Ids cross as longs so that ids a Java int cannot hold can be handed in.
unsigned idOf(jlong id) { return static_cast<unsigned>(id); }

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

// Replaces the backend (the old one lets its helper release) with one bound
// to classPath; false when none could be made.
JNIEXPORT jboolean JNICALL Java_org_loom_harness_AudioRun_create(JNIEnv* env, jclass, jstring classPath) {
    gBackend.reset();
    const std::string path = text(env, classPath);
    gBackend = JavaAudioBackend::create(path.c_str());
    return gBackend ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_loom_harness_AudioRun_destroy(JNIEnv*, jclass) { gBackend.reset(); }

JNIEXPORT jstring JNICALL Java_org_loom_harness_AudioRun_name(JNIEnv* env, jclass) {
    return JniHelper::string2jstring(env, gBackend ? gBackend->name() : "");
}

JNIEXPORT jboolean JNICALL Java_org_loom_harness_AudioRun_playMusic(JNIEnv* env, jclass, jstring path, jboolean loop) {
    return gBackend->playMusic(text(env, path), loop == JNI_TRUE) ? JNI_TRUE : JNI_FALSE;
}
JNIEXPORT void JNICALL Java_org_loom_harness_AudioRun_pauseMusic(JNIEnv*, jclass) { gBackend->pauseMusic(); }
JNIEXPORT void JNICALL Java_org_loom_harness_AudioRun_resumeMusic(JNIEnv*, jclass) { gBackend->resumeMusic(); }
JNIEXPORT void JNICALL Java_org_loom_harness_AudioRun_stopMusic(JNIEnv*, jclass) { gBackend->stopMusic(); }
JNIEXPORT jboolean JNICALL Java_org_loom_harness_AudioRun_isMusicPlaying(JNIEnv*, jclass) {
    return gBackend->isMusicPlaying() ? JNI_TRUE : JNI_FALSE;
}
JNIEXPORT void JNICALL Java_org_loom_harness_AudioRun_setMusicVolume(JNIEnv*, jclass, jfloat v) {
    gBackend->setMusicVolume(v);
}

JNIEXPORT jlong JNICALL Java_org_loom_harness_AudioRun_playEffect(JNIEnv* env, jclass, jstring path, jboolean loop) {
    return static_cast<jlong>(gBackend->playEffect(text(env, path), loop == JNI_TRUE));
}
JNIEXPORT void JNICALL Java_org_loom_harness_AudioRun_stopEffect(JNIEnv*, jclass, jlong id) {
    gBackend->stopEffect(idOf(id));
}
JNIEXPORT void JNICALL Java_org_loom_harness_AudioRun_stopAllEffects(JNIEnv*, jclass) { gBackend->stopAllEffects(); }
JNIEXPORT jboolean JNICALL Java_org_loom_harness_AudioRun_isEffectPlaying(JNIEnv*, jclass, jlong id) {
    return gBackend->isEffectPlaying(idOf(id)) ? JNI_TRUE : JNI_FALSE;
}
JNIEXPORT void JNICALL Java_org_loom_harness_AudioRun_setEffectsVolume(JNIEnv*, jclass, jfloat v) {
    gBackend->setEffectsVolume(v);
}
JNIEXPORT void JNICALL Java_org_loom_harness_AudioRun_pauseAllEffects(JNIEnv*, jclass) { gBackend->pauseAllEffects(); }
JNIEXPORT void JNICALL Java_org_loom_harness_AudioRun_resumeAllEffects(JNIEnv*, jclass) { gBackend->resumeAllEffects(); }

// Many effects within one native frame, as a busy scene asks for them: every
// call must give its local references back (-Xcheck:jni counts them).
JNIEXPORT jint JNICALL Java_org_loom_harness_AudioRun_playEffectsInOneCall(JNIEnv* env, jclass, jstring path,
                                                                          jint count) {
    const std::string file = text(env, path);
    jint started = 0;
    for (jint i = 0; i < count; ++i) {
        const unsigned id = gBackend->playEffect(file, false);
        if (id != 0) ++started;
        gBackend->stopEffect(id);
    }
    return started;
}

}  // extern "C"
