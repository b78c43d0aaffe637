#include "desktop/HeadlessRunner.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "desktop/ButtonFinder.h"
#include "desktop/FrameCapture.h"
#include "desktop/Folders.h"
#include "desktop/SceneDumper.h"
#include "desktop/Script.h"
#include "desktop/SceneStart.h"
#include "desktop/ScriptPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/SceneLayer.h"
#include "engine/render/Renderer.h"
#include "host/HostCallbacks.h"
#include "treatments/TreatmentScene.h"
#include "parental/VorloParentalGateX.h"

namespace silkora::desktop {

namespace {
constexpr double kStep = 1.0 / 60.0;

volatile std::sig_atomic_t g_stopSignal = 0;

void onStopSignal(int signal) { g_stopSignal = signal; }

// SIGINT and SIGTERM ask the frame loop to stop; the previous handlers
// come back when the run is over.
class StopSignals {
public:
    StopSignals() {
        g_stopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = onStopSignal;
        sa.sa_flags = SA_RESTART;  // writes and reads in progress finish as usual
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &oldInt_);
        sigaction(SIGTERM, &sa, &oldTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

const char* signalName(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "signal"; }
}

HeadlessRunner::HeadlessRunner(RunOptions options) : options_(std::move(options)) {}

HeadlessRunner::~HeadlessRunner() {
    session_.reset();
    capture_.stop();
    if (!tempWritable_.empty()) removeTree(tempWritable_);
}

void HeadlessRunner::message(const std::string& text) const { capture_.writeOriginal("silkora: " + text + "\n"); }

// ---------------------------------------------------------------- the run

int HeadlessRunner::run() {
    StopSignals stopSignals;
    std::vector<ScriptCommand> commands;
    if (!options_.script.empty()) {
        std::ifstream in(options_.script, std::ios::binary);
        if (!in) {
            message("cannot read script '" + options_.script + "'");
            return kExitUsage;
        }
        std::stringstream text;
        text << in.rdbuf();
        ScriptParseResult parsed = parseScript(text.str(), options_.script);
        if (!parsed.ok) {
            message(parsed.error);
            return kExitUsage;
        }
        commands = std::move(parsed.commands);
    }

    std::string error;
    if (!prepareFolders(error)) {
        message(error);
        return kExitUsage;
    }
    // No sound hardware is needed, and none is used, unless asked for.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    session_ = std::make_unique<GameSession>(options_, options_.shots);
    if (!session_->setUp(error)) {
        message(error);
        return kExitUsage;
    }
    session_->setWallClockFollowsFrames(true);
    // A headless run repeats exactly, the parental gate's questions too:
    // they come from a fixed sequence instead of arc4random.
    VorloParentalGateX::setRandomSource([state = uint32_t{12345}]() mutable {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    });
    capture_.start();
    loom::setLogToStderr(false);
    session_->setEcho([this](const std::string& line) { capture_.writeOriginal(line + "\n"); });

    if (!gl_.create(options_.width, options_.height)) {
        message("no headless GL context: " + gl_.lastError());
        return kExitCannotStart;
    }
    session_->rendererInit();
    if (!options_.start.empty() && !SceneStart::apply(options_.start, error)) {
        message(error);
        return kExitUsage;
    }
    if (options_.drawOnShots) loom::Director::sharedDirector()->setDrawingEnabled(false);
    drainStderr();
    if (!stats_.openFromEnvironment(error) && !error.empty()) {
        message(error);
        return kExitUsage;
    }
    stats_.start();

    int status = kExitDone;
    int line = 0;
    if (options_.script.empty()) {
        runFrames(60);
    } else {
        ScriptPlayer player(options_.script, std::move(commands));
        status = player.play(*this, error);
        line = player.endLine();
        if (status != kExitDone) message(error);
    }
    if (interrupted() && status == kExitDone) {
        message(std::string("stopped by ") + signalName(g_stopSignal));
        status = kExitSignalBase + g_stopSignal;
    }
    drainStderr(true);
    recordEnd(status, line);
    loom::setLogToStderr(true);
    return status;
}

// The last line of the events file: how the run ended, and during which
// script line when it did not run to its end.
void HeadlessRunner::recordEnd(int status, int line) {
    const char* by = status >= kExitSignalBase ? "signal"
                     : ended()                 ? "app"
                     : status == kExitDone     ? "script"
                                               : "error";
    JsonValue e = session_->events().event("end");
    e.set("by", by).set("status", status).set("frames", static_cast<long long>(session_->framesRun()));
    if (line) e.set("line", line);
    if (status >= kExitSignalBase) e.set("signal", signalName(status - kExitSignalBase));
    session_->events().write(e);
}

bool HeadlessRunner::prepareFolders(std::string& error) {
    if (options_.shots.empty()) options_.shots = ".";
    if (!makeFolders(options_.shots)) {
        error = "cannot create the shots folder '" + options_.shots + "'";
        return false;
    }
    if (options_.writable.empty()) {
        tempWritable_ = makeTempFolder("silkora-");
        if (tempWritable_.empty()) {
            error = "cannot create a temporary writable folder";
            return false;
        }
        options_.writable = tempWritable_;
    } else if (!makeFolders(options_.writable)) {
        error = "cannot create the writable folder '" + options_.writable + "'";
        return false;
    }
    return true;
}

void HeadlessRunner::drainStderr(bool final) {
    capture_.drain([this](const std::string& line) { session_->stderrLine(line); }, final);
}

// ---------------------------------------------------------------- script target

void HeadlessRunner::runFrames(int n) {
    for (int i = 0; i < n && !ended() && !interrupted(); ++i) {
        session_->frame(kStep);
        gl_.endFrame();
        if (stats_.active()) {
            loom::Node* running = loom::Director::sharedDirector()->runningScene();
            auto* treatment = dynamic_cast<TreatmentScene*>(loom::sceneLayer(running));
            stats_.frameDone(runningLayerClass(), dynamic_cast<loom::TransitionScene*>(running),
                             treatment ? treatment->gameMode : -1);
        }
        drainStderr();
    }
}

bool HeadlessRunner::ended() const { return session_->ended(); }

bool HeadlessRunner::interrupted() const { return g_stopSignal != 0; }

void HeadlessRunner::touch(Touch phase, double x, double y, int finger) {
    const int ids[] = {finger};
    const float xs[] = {static_cast<float>(x)};
    // The platform delivers pixels with the origin at the top left.
    const float ys[] = {static_cast<float>(options_.height - y)};
    auto* view = loom::GLView::sharedOpenGLView();
    switch (phase) {
    case Touch::Down: view->handleTouchesBegin(1, ids, xs, ys); break;
    case Touch::Move:
        view->handleTouchesMove(1, ids, xs, ys);
        stats_.touchMoved();
        break;
    case Touch::Up: view->handleTouchesEnd(1, ids, xs, ys); break;
    }
}

void HeadlessRunner::key(const std::string& name) {
    auto* view = loom::GLView::sharedOpenGLView();
    if (name == "back") view->handleKeyBack();
    else view->handleKeyMenu();
}

void HeadlessRunner::background() { session_->background(); }
void HeadlessRunner::foreground() { session_->foreground(); }

void HeadlessRunner::surfaceLost() {
    // As on a device: the context goes (render textures keep their pixels),
    // a new one comes, and the renderer's second init restores graphics.
    gl_.destroy();
    loom::Renderer::shared().contextLost();
    if (!gl_.create(options_.width, options_.height)) {
        message("no headless GL context after surface-lost: " + gl_.lastError());
        return;
    }
    session_->rendererInit();
    drainStderr();
}

void HeadlessRunner::advanceClock(double seconds) { session_->advanceWallClock(seconds); }

bool HeadlessRunner::deliverHost(const std::string& name, const std::vector<std::string>& args,
                                 std::string& error) {
    if (HostCallbacks::deliver(name, args)) {
        drainStderr();
        return true;
    }
    error = "host " + name + ": unknown callback, or arguments that do not fit it";
    return false;
}

bool HeadlessRunner::shot(const std::string& name, std::string& error) {
    loom::Director* director = loom::Director::sharedDirector();
    if (!director->isDrawingEnabled()) director->drawScene();
    return saveFrameToPNG(options_.shots + "/" + name + ".png", error);
}

bool HeadlessRunner::dump(const std::string& file, std::string& error) {
    return SceneDumper::write(file, loom::Director::sharedDirector()->runningScene(), error);
}

std::string HeadlessRunner::runningLayerClass() const {
    loom::Node* layer = loom::sceneLayer(loom::Director::sharedDirector()->runningScene());
    return layer ? loom::nodeClassName(*layer) : "";
}

}  // namespace silkora::desktop

namespace silkora::desktop {

bool HeadlessRunner::findButton(const std::string& name, double& x, double& y) const {
    loom::Point at;
    if (!ButtonFinder::find(loom::Director::sharedDirector()->runningScene(), name, at)) return false;
    x = at.x;
    y = at.y;
    return true;
}

}  // namespace silkora::desktop
