#include "web/WebRunner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/RendererEntry.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneLayer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "host/HostSeam.h"
#include "web/FetchHttpBackend.h"
#include "web/WebAudioBackend.h"

namespace silkora::web {

namespace {

WebRunner* gRunner = nullptr;

// The writable folder is checked this often (frames) for changed files to
// hand to IndexedDB; hiding the page hands them over at once.
constexpr int kPersistEveryFrames = 30;

EM_JS(void, jsPublishScene, (const char* name, double frames), {
    const s = window.silkoraState || (window.silkoraState = {});
    s.scene = UTF8ToString(name);
    s.frames = frames;
    (s.scenes || (s.scenes = [])).push(s.scene);
});

EM_JS(void, jsPublishFrame, (double frames), {
    const s = window.silkoraState || (window.silkoraState = {});
    if (!s.firstFrameMs) s.firstFrameMs = performance.now();
    s.frames = frames;
});

EM_JS(void, jsPublishEvent, (const char* key), {
    const s = window.silkoraState || (window.silkoraState = {});
    const k = UTF8ToString(key);
    s[k] = (s[k] || 0) + 1;
});

EM_JS(void, jsPersist, (int force), {
    if (Module["silkoraStorage"]) Module["silkoraStorage"].persist(!!force);
});

EM_JS(void, jsGameEnded, (), {
    if (Module["onGameEnded"]) Module["onGameEnded"]();
});

}  // namespace

WebRunner::WebRunner(Options options)
    : options_(std::move(options)),
      canvas_("#canvas"),
      input_(canvas_, {[this] { background(); }, [this] { foreground(); }}) {}

int WebRunner::start() {
    gRunner = this;
    if (!canvas_.create(options_.width, options_.height)) return 3;

    auto& files = loom::FileUtils::shared();
    files.setResourceRoot(options_.resourceRoot);
    files.setWritablePath(options_.writable);
    HostSeam::setBackend(&host_);
    loom::HttpClient::shared()->setBackend(std::make_unique<FetchHttpBackend>());
    if (auto audio = WebAudioBackend::create()) loom::AudioEngine::shared().setBackend(std::move(audio));

    canvas_.setContextCallbacks([this] { contextLost(); }, [this] { contextRestored(); });
    input_.attach();

    RendererEntry::surfaceCreated(options_.width, options_.height);
    noticeSceneChange();
    lastTime_ = emscripten_get_now();
    emscripten_set_main_loop([] { gRunner->frame(); }, 0, false);
    return 0;
}

void WebRunner::frame() {
    if (ended_ || background_ || contextLost_) return;
    const double now = emscripten_get_now();
    double dt = (now - lastTime_) / 1000.0;
    lastTime_ = now;
    // A stalled tab must not fling actions ahead.
    if (dt > 0.25) dt = 0.25;
    if (dt < 0) dt = 0;

    loom::Director::sharedDirector()->mainLoop(static_cast<float>(dt));
    ++frames_;
    host_.afterFrameDrawn();
    jsPublishFrame(static_cast<double>(frames_));
    noticeSceneChange();
    if (--persistCountdown_ <= 0) {
        persistCountdown_ = kPersistEveryFrames;
        jsPersist(0);
    }
    if (loom::Director::sharedDirector()->isEnded()) ended();
}

void WebRunner::ended() {
    ended_ = true;
    jsPersist(1);
    emscripten_cancel_main_loop();
    loom::AudioEngine::shared().setBackend(nullptr);  // silence
    jsGameEnded();
}

void WebRunner::background() {
    if (background_ || ended_ || !loom::Application::sharedApplication()) return;
    background_ = true;
    loom::GLView::sharedOpenGLView()->cancelAllTouches();
    loom::Application::sharedApplication()->applicationDidEnterBackground();
    // A hidden tab is where browsers take contexts away: keep the drawings.
    if (!contextLost_) saveRenderTextures();
    jsPersist(1);
    jsPublishEvent("backgrounds");
}

void WebRunner::foreground() {
    if (!background_ || ended_) return;
    background_ = false;
    lastTime_ = emscripten_get_now();
    loom::Application::sharedApplication()->applicationWillEnterForeground();
    jsPublishEvent("foregrounds");
}

void WebRunner::contextLost() {
    if (contextLost_) return;
    contextLost_ = true;
    loom::GLView::sharedOpenGLView()->cancelAllTouches();
    loom::Renderer::shared().contextLost();
    jsPublishEvent("contextLosses");
}

void WebRunner::contextRestored() {
    if (!contextLost_) return;
    contextLost_ = false;
    canvas_.makeCurrent();
    RendererEntry::surfaceCreated(options_.width, options_.height);
    lastTime_ = emscripten_get_now();
    jsPublishEvent("contextRestores");
}

void WebRunner::saveRenderTextures() { loom::TextureCache::shared().willLoseContext(); }

void WebRunner::noticeSceneChange() {
    loom::Node* running = loom::Director::sharedDirector()->runningScene();
    if (!running || running == lastScene_ || dynamic_cast<loom::TransitionScene*>(running)) return;
    running->retain();
    if (lastScene_) lastScene_->release();
    lastScene_ = running;
    jsPublishScene(loom::nodeClassName(*loom::sceneLayer(running)).c_str(), static_cast<double>(frames_));
}

}  // namespace silkora::web

// The page calls this before it takes the context away on purpose.
extern "C" EMSCRIPTEN_KEEPALIVE void silkora_will_lose_context() { silkora::web::WebRunner::saveRenderTextures(); }
