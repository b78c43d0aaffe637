/*
 * Runs the game in a page. start() sizes the canvas, installs the browser's backends, creates the
 * surface and gives frame() to the browser's main loop. Each frame measures the window, updates
 * packs and music, runs the director and then publishes its state to window.silkoraState. Three
 * flags, ended_, background_ and contextLost_, stop frames independently, so a page that was
 * hidden and lost its context needs both undone before it draws again. What resumes the frames
 * also resets lastTime_, so that the pause is not counted as game time.
 */
#include "web/WebRunner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "app/RendererEntry.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLayer.h"
#include "engine/services/AssetPacks.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "host/HostSeam.h"
#include "scenes/BaseScene.h"
#include "web/FetchHttpBackend.h"
#include "web/WebAssetPacks.h"
#include "web/WebAudioBackend.h"

namespace silkora::web {

namespace {

// The main loop's function and silkora_back() carry no object pointer and find the runner here.
// start() returns while the loop goes on, so the runner must outlive that call.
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

EM_JS(void, jsPublishMode, (int mode), {
    const s = window.silkoraState || (window.silkoraState = {});
    s.mode = mode;
});

EM_JS(void, jsPublishLayout, (int frameWidth, int frameHeight, int bufferWidth, int bufferHeight, double stageLeft,
                              double stageTop, double stageWidth, double stageHeight, double ratio, double dpi), {
    const s = window.silkoraState || (window.silkoraState = {});
    s.width = frameWidth;
    s.height = frameHeight;
    s.frame = {width: frameWidth, height: frameHeight, bufferWidth: bufferWidth, bufferHeight: bufferHeight,
               stage: [stageLeft, stageTop, stageWidth, stageHeight], ratio: ratio, dpi: dpi};
    s.frameChanges = (s.frameChanges || 0) + 1;
});

// out must point to three doubles; the shift by 3 turns its byte address into an index of HEAPF64.
EM_JS(void, jsWindowMetrics, (double* out), {
    HEAPF64[out >> 3] = window.innerWidth;
    HEAPF64[(out >> 3) + 1] = window.innerHeight;
    HEAPF64[(out >> 3) + 2] = window.devicePixelRatio || 1;
});

EM_JS(void, jsPersist, (int force), {
    if (Module["silkoraStorage"]) Module["silkoraStorage"].persist(!!force);
});

EM_JS(void, jsGameEnded, (), {
    if (Module["onGameEnded"]) Module["onGameEnded"]();
});

}  // namespace

// input_ keeps a reference to canvas_, and its functions capture this, so the runner must not be
// moved or copied.
WebRunner::WebRunner(Options options)
    : options_(std::move(options)),
      canvas_("#canvas", "#stage"),
      input_(canvas_, {[this] { background(); }, [this] { foreground(); }}) {}

int WebRunner::start() {
    gRunner = this;
    // Has to come before measure(), so that the first layout already uses the fixed frame.
    if (options_.width > 0 && options_.height > 0) frame_.setFixedFrame(options_.width, options_.height);
    measure();
    if (!canvas_.create(frame_.layout())) return 3;

    auto& files = loom::FileUtils::shared();
    files.setResourceRoot(options_.resourceRoot);
    files.setWritablePath(options_.writable);
    HostSeam::setBackend(&host_);
    loom::HttpClient::shared()->setBackend(std::make_unique<FetchHttpBackend>());
    // Without a browser audio backend the engine keeps what it has and the start goes on.
    if (auto audio = WebAudioBackend::create()) loom::AudioEngine::shared().setBackend(std::move(audio));
    loom::AssetPacks::shared().setSource(std::make_unique<WebAssetPacks>());
    lateMusic_ = std::make_unique<LateMusic>();
    // A tab is not closed by its game: the back key never ends it here.
    loom::Director::sharedDirector()->setEndingAllowed(false);

    canvas_.setContextCallbacks([this] { contextLost(); }, [this] { contextRestored(); });
    input_.attach();

    const WebFrame::Layout& l = frame_.layout();
    // launched_ is still false here, so this sets canvas, renderer and density but leaves the
    // view's frame size and the scenes alone.
    applyFrame();
    RendererEntry::surfaceCreated(l.frameWidth, l.frameHeight);
    launched_ = true;
    noticeSceneChange();
    lastTime_ = emscripten_get_now();
    // A rate of 0 follows the browser's animation frames, and false makes the call return instead
    // of unwinding the stack.
    emscripten_set_main_loop([] { gRunner->frame(); }, 0, false);
    return 0;
}

// True when the layout changed. frame() asks each time it runs, so no resize listener is needed.
bool WebRunner::measure() {
    double m[3];
    jsWindowMetrics(m);
    return frame_.update({m[0], m[1], m[2]});
}

void WebRunner::applyFrame() {
    const WebFrame::Layout& l = frame_.layout();
    canvas_.place(l);
    // The game draws in frame points; the viewport spreads them over every
    // pixel of the buffer.
    loom::Renderer& r = loom::Renderer::shared();
    r.setViewSize(loom::Size(static_cast<float>(l.frameWidth), static_cast<float>(l.frameHeight)));
    r.setViewport(0, 0, l.bufferWidth, l.bufferHeight);
    loom::GLView* view = loom::GLView::sharedOpenGLView();
    // What a frame point measures on this screen (screens built from now on
    // size their touch targets by it).
    view->setScreenDensity(static_cast<float>(frame_.densityDpi()));
    if (launched_) {
        view->setFrameSize(static_cast<float>(l.frameWidth), static_cast<float>(l.frameHeight));
        placeScenes();
    }
    jsPublishLayout(l.frameWidth, l.frameHeight, l.bufferWidth, l.bufferHeight, l.stageLeft, l.stageTop,
                    l.stageWidth, l.stageHeight, l.bufferHeight / l.stageHeight, view->getScreenDensity());
}

void WebRunner::placeScenes() {
    // A scene is as large as the frame it was laid out for: one from before
    // a change sits centred in the new frame (cut or with margins at the
    // sides, as a background on a narrower or wider frame).
    const loom::Size frame = loom::GLView::sharedOpenGLView()->getFrameSize();
    // A 360 wide scene in a 400 wide frame goes to x = 20, a 480 wide one to x = -40. Rounding
    // keeps the position on whole frame points.
    auto place = [&frame](loom::Node* scene) {
        if (!scene) return;
        const loom::Size laid = scene->getContentSize();
        scene->setPosition(loom::Point(std::round((frame.width - laid.width) / 2),
                                       std::round((frame.height - laid.height) / 2)));
    };
    loom::Node* running = loom::Director::sharedDirector()->runningScene();
    // A transition holds two scenes that may have been laid out for different frames, so each is
    // centred by its own size.
    if (auto* transition = dynamic_cast<loom::TransitionScene*>(running)) {
        place(transition->outScene());
        place(transition->inScene());
    } else {
        place(running);
    }
}

// The window is measured before the director runs, so the frame is drawn with the new layout.
// host_ takes its turn right after drawing, while the pixels are still there, and the end is
// checked last so that the final frame is published too.
void WebRunner::frame() {
    if (ended_ || background_ || contextLost_) return;
    const double now = emscripten_get_now();
    double dt = (now - lastTime_) / 1000.0;
    lastTime_ = now;
    // A stalled tab must not fling actions ahead.
    if (dt > 0.25) dt = 0.25;
    if (dt < 0) dt = 0;
    if (measure()) applyFrame();
    loom::AssetPacks::shared().update();
    lateMusic_->update();

    loom::Director::sharedDirector()->mainLoop(static_cast<float>(dt));
    ++frames_;
    host_.afterFrameDrawn();
    jsPublishFrame(static_cast<double>(frames_));
    noticeSceneChange();
    noticeMode();
    if (--persistCountdown_ <= 0) {
        persistCountdown_ = kPersistEveryFrames;
        jsPersist(0);
    }
    if (loom::Director::sharedDirector()->isEnded()) ended();
}

// Setting ended_ first turns later frame, background, foreground and back calls into nothing.
// Files are handed over before the page hears of the end.
void WebRunner::ended() {
    ended_ = true;
    jsPersist(1);
    emscripten_cancel_main_loop();
    loom::AudioEngine::shared().setBackend(nullptr);  // silence
    jsGameEnded();
}

// Does nothing until the application exists. The files are handed over after the application was
// told, so what it writes on going to the background is included.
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

// The context must be current before surfaceCreated() and the renderer use it. applyFrame()
// follows to set view size and viewport again and to take in the current layout.
void WebRunner::contextRestored() {
    if (!contextLost_) return;
    contextLost_ = false;
    canvas_.makeCurrent();
    const WebFrame::Layout& l = frame_.layout();
    RendererEntry::surfaceCreated(l.frameWidth, l.frameHeight);
    applyFrame();
    lastTime_ = emscripten_get_now();
    jsPublishEvent("contextRestores");
}

void WebRunner::saveRenderTextures() { loom::TextureCache::shared().willLoseContext(); }

void WebRunner::back() {
    if (!ended_) input_.back();
}

void WebRunner::noticeMode() {
    loom::Node* running = loom::Director::sharedDirector()->runningScene();
    // During a transition the last published mode stands; the new one follows when the scene
    // itself runs.
    if (!running || dynamic_cast<loom::TransitionScene*>(running)) return;
    auto* screen = dynamic_cast<const BaseScene*>(loom::sceneLayer(running));
    // -1 stands for a screen that is not a BaseScene.
    const int mode = screen ? screen->currentGameMode() : -1;
    if (mode == lastMode_) return;
    lastMode_ = mode;
    jsPublishMode(mode);
}

void WebRunner::noticeSceneChange() {
    loom::Node* running = loom::Director::sharedDirector()->runningScene();
    if (!running || running == lastScene_ || dynamic_cast<loom::TransitionScene*>(running)) return;
    // Keeping a reference to the last scene stops its address from being reused by a new scene,
    // which the pointer comparison above would take for the same one. The old scene therefore
    // lives until the next is noticed.
    running->retain();
    if (lastScene_) lastScene_->release();
    lastScene_ = running;
    jsPublishScene(loom::nodeClassName(*loom::sceneLayer(running)).c_str(), static_cast<double>(frames_));
}

}  // namespace silkora::web

// The page calls this before it takes the context away on purpose.
extern "C" EMSCRIPTEN_KEEPALIVE void silkora_will_lose_context() { silkora::web::WebRunner::saveRenderTextures(); }

// The page calls this when the browser's back button is pressed.
extern "C" EMSCRIPTEN_KEEPALIVE void silkora_back() {
    // The page may call this before start() has set the runner.
    if (silkora::web::gRunner) silkora::web::gRunner->back();
}
