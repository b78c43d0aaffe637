// Natives of the engine's Java renderer, org.loom.engine.LoomRenderer. The
// host calls them on its GL thread: init when a surface is created, render
// each frame, pause and resume with the activity, and the input events.
#include <jni.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "HostlessContext.h"
#include "app/GameApp.h"
#include "app/RendererEntry.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace {

constexpr jint kKeyBack = 4;   // Android's KEYCODE_BACK
constexpr jint kKeyMenu = 82;  // Android's KEYCODE_MENU
// A frame never counts for more than this, however long the host stalled.
constexpr double kLongestFrame = 0.25;

std::chrono::steady_clock::time_point gLastFrame;
bool gHaveLastFrame = false;

// A host that has no GL context of its own gets the installed one (made
// anew on a later init, which stands for a recreated surface).
void ensureContext(int width, int height) {
    HostlessContext* own = HostlessContext::installed();
    if (own && (own->made() || !loom::Renderer::shared().hasContext())) {
        own->remake(width, height);
        return;
    }
    // The host's own surface: draw to its default framebuffer, all of it.
    loom::Renderer& r = loom::Renderer::shared();
    // A later init on the host's surface comes with a new context: the
    // names of the old one mean nothing now (render textures come back
    // from the pixels saved when the app was paused).
    if (loom::Director::sharedDirector()->openGLView()) r.contextLost();
    r.setDefaultFramebuffer(0);
    r.setViewSize(loom::Size(static_cast<float>(width), static_cast<float>(height)));
    r.setViewport(0, 0, width, height);
}

bool cleared(JNIEnv* env) { return loom::JniHelper::clearException(env); }

// The touches of one event from parallel Java arrays (the shortest wins).
struct TouchArrays {
    std::vector<int> ids;
    std::vector<float> xs, ys;

    bool read(JNIEnv* env, jintArray jids, jfloatArray jxs, jfloatArray jys) {
        if (!jids || !jxs || !jys) return false;
        jsize n = std::min({env->GetArrayLength(jids), env->GetArrayLength(jxs), env->GetArrayLength(jys)});
        std::vector<jint> i(static_cast<std::size_t>(n));
        std::vector<jfloat> x(i.size()), y(i.size());
        if (n > 0) {
            // Each region copy may throw; the next JNI call must not see it pending.
            env->GetIntArrayRegion(jids, 0, n, i.data());
            if (cleared(env)) return false;
            env->GetFloatArrayRegion(jxs, 0, n, x.data());
            if (cleared(env)) return false;
            env->GetFloatArrayRegion(jys, 0, n, y.data());
            if (cleared(env)) return false;
        }
        ids.assign(i.begin(), i.end());
        xs.assign(x.begin(), x.end());
        ys.assign(y.begin(), y.end());
        return !ids.empty();
    }
    int count() const { return static_cast<int>(ids.size()); }
};

GameApp* app() { return RendererEntry::application(); }

bool running() { return app() && !loom::Director::sharedDirector()->isEnded(); }

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_loom_engine_LoomRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                       jstring resourceRoot,
                                                                       jstring writablePath) {
    std::string root = loom::JniHelper::jstring2string(env, resourceRoot);
    std::string writable = loom::JniHelper::jstring2string(env, writablePath);
    if (!root.empty()) loom::FileUtils::shared().setResourceRoot(root);
    if (!writable.empty()) loom::FileUtils::shared().setWritablePath(writable);
}

JNIEXPORT void JNICALL Java_org_loom_engine_LoomRenderer_nativeSetDensity(JNIEnv*, jclass, jint densityDpi) {
    loom::GLView::sharedOpenGLView()->setScreenDensity(static_cast<float>(densityDpi));
}

JNIEXPORT void JNICALL Java_org_loom_engine_LoomRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
    ensureContext(width, height);
    RendererEntry::surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_org_loom_engine_LoomRenderer_nativeRender(JNIEnv*, jobject) {
    if (!running()) return;
    loom::Director* director = loom::Director::sharedDirector();
    const auto now = std::chrono::steady_clock::now();
    double dt = director->animationInterval();
    if (gHaveLastFrame) {
        const double elapsed = std::chrono::duration<double>(now - gLastFrame).count();
        dt = std::min(std::max(elapsed, director->animationInterval()), kLongestFrame);
    }
    gLastFrame = now;
    gHaveLastFrame = true;
    director->mainLoop(static_cast<float>(dt));
}

JNIEXPORT void JNICALL Java_org_loom_engine_LoomRenderer_nativeOnPause(JNIEnv*, jobject) {
    if (!running()) return;
    loom::GLView::sharedOpenGLView()->cancelAllTouches();
    // A host may drop its GL context while paused; what the render
    // textures show is copied out while the context is still here.
    loom::TextureCache::shared().willLoseContext();
    app()->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_loom_engine_LoomRenderer_nativeOnResume(JNIEnv*, jobject) {
    if (!running()) return;
    gHaveLastFrame = false;  // the time away is not game time
    app()->applicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_org_loom_engine_LoomRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id, jfloat x,
                                                                           jfloat y) {
    if (!running()) return;
    int ids[] = {id};
    float xs[] = {x};
    float ys[] = {y};
    loom::GLView::sharedOpenGLView()->handleTouchesBegin(1, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_loom_engine_LoomRenderer_nativeTouchesMove(JNIEnv* env, jobject, jintArray ids,
                                                                          jfloatArray xs, jfloatArray ys) {
    TouchArrays t;
    if (!running() || !t.read(env, ids, xs, ys)) return;
    loom::GLView::sharedOpenGLView()->handleTouchesMove(t.count(), t.ids.data(), t.xs.data(), t.ys.data());
}

JNIEXPORT void JNICALL Java_org_loom_engine_LoomRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id, jfloat x,
                                                                         jfloat y) {
    if (!running()) return;
    int ids[] = {id};
    float xs[] = {x};
    float ys[] = {y};
    loom::GLView::sharedOpenGLView()->handleTouchesEnd(1, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_loom_engine_LoomRenderer_nativeTouchesCancel(JNIEnv* env, jobject, jintArray ids,
                                                                            jfloatArray xs, jfloatArray ys) {
    TouchArrays t;
    if (!running() || !t.read(env, ids, xs, ys)) return;
    loom::GLView::sharedOpenGLView()->handleTouchesCancel(t.count(), t.ids.data(), t.xs.data(), t.ys.data());
}

JNIEXPORT jboolean JNICALL Java_org_loom_engine_LoomRenderer_nativeKeyDown(JNIEnv*, jobject, jint keyCode) {
    if (keyCode != kKeyBack && keyCode != kKeyMenu) return JNI_FALSE;
    if (running()) {
        if (keyCode == kKeyBack)
            loom::GLView::sharedOpenGLView()->handleKeyBack();
        else
            loom::GLView::sharedOpenGLView()->handleKeyMenu();
    }
    return JNI_TRUE;
}

}  // extern "C"
