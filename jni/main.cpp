// The library's entry: the Java VM hands itself over when it loads us, and
// from then on every call into the host goes through it.
#include <jni.h>

#include "JniHostBackend.h"
#include "engine/platform/jni/JavaAudioBackend.h"
#include "engine/platform/jni/JavaHttpBackend.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MessageBox.h"
#include "host/AdsHandlerJNI.h"
#include "host/HostSeam.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    loom::JniHelper::setJavaVM(vm);
    HostSeam::setBackend(&JniHostBackend::shared());
    // HTTP through the host's Java helper where it has one (always on
    // Android); otherwise the platform's own backend stays.
    if (auto java = loom::JavaHttpBackend::create()) loom::HttpClient::shared()->setBackend(std::move(java));
    // Sound through the host's Java helper (MediaPlayer and SoundPool on
    // Android); without one the game plays silent, and says so.
    if (auto java = loom::JavaAudioBackend::create()) loom::AudioEngine::shared().setBackend(std::move(java));
#ifdef __ANDROID__
    // Message boxes are the platform's own dialogs there.
    loom::MessageBox::setPresenter(
        [](const loom::MessageBoxRecord& box) { showMessageBoxJNI(box.title.c_str(), box.message.c_str()); });
#endif
    return JNI_VERSION_1_4;
}
