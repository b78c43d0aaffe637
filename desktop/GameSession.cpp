#include "desktop/GameSession.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/RendererEntry.h"
#include "desktop/Folders.h"
#include "desktop/SceneDumper.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/SceneLayer.h"
#include "engine/platform/curl/CurlHttpBackend.h"
#include "engine/platform/sdl/SdlMixerAudioBackend.h"
#include "engine/scene/Node.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MessageBox.h"
#include "host/HostSeam.h"

namespace silkora::desktop {

// ---------------------------------------------------------------- set-up

GameSession::GameSession(const RunOptions& options, const std::string& picturesDir)
    : options_(options), host_(DesktopHost::Config{options.network, options.installed, picturesDir}) {}

GameSession::~GameSession() {
    unwireObservers();
    if (HostSeam::backend() == &host_) HostSeam::setBackend(nullptr);
    if (lastScene_) lastScene_->release();
}

bool GameSession::setUp(std::string& error) {
    const std::string root = findResourceRoot(options_.resources, SILKORA_SOURCE_DIR, error);
    if (root.empty()) return false;
    if (!options_.events.empty() && !events_.open(options_.events, error)) return false;
    auto& files = loom::FileUtils::shared();
    files.setResourceRoot(root);
    if (!options_.writable.empty()) files.setWritablePath(options_.writable);
    events_.setClock([this] { return clock_; });
    if (options_.clockMs) loom::Clock::setNowMillis(*options_.clockMs);
    wallAtLaunchMs_ = options_.clockMs ? *options_.clockMs : loom::Clock::nowMillis();

    host_.setRecorder([this](const JsonValue& call) {
        events_.write(events_.event("host").merge(call));
        if (showHostCalls_) std::fprintf(stderr, "host: %s\n", call.toString().c_str());
    });
    host_.setFrameSaver([this](const std::string& path) {
        std::string why;
        return pictures_.saveFrame(path, why);
    });
    HostSeam::setBackend(&host_);
    // HTTP through libcurl; music and sounds through SDL_mixer (SDL's dummy
    // driver when headless).
    loom::HttpClient::shared()->setBackend(std::make_unique<loom::CurlHttpBackend>());
    loom::AudioEngine::shared().setBackend(loom::SdlMixerAudioBackend::create());
    wireObservers();
    return true;
}

void GameSession::wireObservers() {
    logSink_ = loom::addLogSink([this](const std::string& line) { logLine(line); });
    loom::FileUtils::shared().setMissingFileListener(
        [this](const std::string& file) { events_.write(events_.event("missing").set("file", file)); });
    audioObserver_ = loom::AudioEngine::shared().addObserver([this](const loom::AudioCall& call) { soundCall(call); });
    messageBoxObserver_ = loom::MessageBox::addObserver([this](const loom::MessageBoxRecord& box) {
        events_.write(events_.event("messagebox").set("title", box.title).set("message", box.message));
    });
}

void GameSession::soundCall(const loom::AudioCall& call) {
    JsonValue e = events_.event("sound");
    e.set("op", call.op);
    const std::string& op = call.op;
    if (op == "playBackgroundMusic" || op == "playEffect") e.set("file", call.file).set("loop", call.loop);
    if (op == "playEffect" || op == "stopEffect") e.set("id", static_cast<long long>(call.id));
    if (op == "setBackgroundMusicVolume" || op == "setEffectsVolume") e.set("volume", call.volume);
    events_.write(e);
}

void GameSession::unwireObservers() {
    if (logSink_) loom::removeLogSink(logSink_);
    logSink_ = 0;
    loom::FileUtils::shared().setMissingFileListener(nullptr);
    if (audioObserver_) loom::AudioEngine::shared().removeObserver(audioObserver_);
    if (messageBoxObserver_) loom::MessageBox::removeObserver(messageBoxObserver_);
    audioObserver_ = messageBoxObserver_ = 0;
}

void GameSession::setEcho(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }

void GameSession::logLine(const std::string& text) {
    events_.write(events_.event("log").set("text", text));
    if (echo_) echo_(text);
}

void GameSession::stderrLine(const std::string& text) {
    events_.write(events_.event("stderr").set("text", text));
    if (echo_) echo_(text);
}

// ---------------------------------------------------------------- lifecycle

void GameSession::rendererInit() {
    if (pinnedWallClock_) pinWallClock();
    loom::GLView::sharedOpenGLView()->setScreenDensity(static_cast<float>(options_.dpi));
    RendererEntry::surfaceCreated(options_.width, options_.height);
    noticeSceneChange();
}

void GameSession::frame(double dt) {
    clock_ += dt;
    ++frames_;
    if (pinnedWallClock_) pinWallClock();
    loom::Director::sharedDirector()->mainLoop(static_cast<float>(dt));
    host_.afterFrameDrawn();
    for (const std::string& path : pictures_.takeFailures())
        loom::log("desktop host: could not write %s", path.c_str());
    noticeSceneChange();
}

void GameSession::advanceWallClock(double seconds) {
    wallAdvanceMs_ += std::llround(seconds * 1000.0);
    if (pinnedWallClock_) pinWallClock();
    else loom::Clock::advanceSeconds(seconds);
}

void GameSession::setWallClockFollowsFrames(bool follow) {
    pinnedWallClock_ = follow;
    if (follow) pinWallClock();
}

void GameSession::pinWallClock() {
    // Whole frames in milliseconds, rounded down: frame 3 is 50 ms on.
    loom::Clock::holdAtMillis(wallAtLaunchMs_ + frames_ * 1000 / 60 + wallAdvanceMs_);
}

bool GameSession::ended() const { return loom::Director::sharedDirector()->isEnded(); }

void GameSession::background() {
    if (background_ || !loom::Application::sharedApplication()) return;
    background_ = true;
    loom::GLView::sharedOpenGLView()->cancelAllTouches();
    loom::Application::sharedApplication()->applicationDidEnterBackground();
}

void GameSession::foreground() {
    if (!background_ || !loom::Application::sharedApplication()) return;
    background_ = false;
    loom::Application::sharedApplication()->applicationWillEnterForeground();
}

void GameSession::noticeSceneChange() {
    loom::Node* running = loom::Director::sharedDirector()->runningScene();
    if (!running || running == lastScene_ || dynamic_cast<loom::TransitionScene*>(running)) return;
    running->retain();
    if (lastScene_) lastScene_->release();
    lastScene_ = running;
    events_.write(events_.event("scene").set("name", loom::nodeClassName(*loom::sceneLayer(running))));
}

}  // namespace silkora::desktop
