// GameSession: the game as both runners run it. It wires the desktop host
// and the engine's observers into the events log, launches the game through
// the renderer's first init, steps frames, sends the app to the background
// and back, restores graphics after a lost context, and notices when a new
// scene starts running.
//
//     GameSession session(options, picturesDir);
//     if (!session.setUp(error)) ...;
//     session.rendererInit();          // with a GL context current
//     while (!session.ended()) session.frame(1.0 / 60);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "desktop/DesktopHost.h"
#include "desktop/EventLog.h"
#include "desktop/BackgroundPictureWriter.h"
#include "desktop/RunOptions.h"

namespace loom {
class Node;
struct AudioCall;
}

namespace silkora::desktop {

class GameSession {
public:
    GameSession(const RunOptions& options, const std::string& picturesDir);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Opens the events file and points the engine at the resources and the
    // writable folder; false with a reason.
    bool setUp(std::string& error);

    // The renderer's init, with a GL context current. The first call sets
    // the frame size and launches the app; a later one (after the GL context
    // was recreated) only brings graphics back and leaves the game alone.
    void rendererInit();

    // One frame of dt seconds: the director's loop, then what follows a
    // drawn frame (gallery saves, a scene that started running).
    void frame(double dt);
    bool ended() const;

    void background();
    void foreground();
    bool inBackground() const { return background_; }

    // The frame clock: seconds since launch.
    double now() const { return clock_; }
    // The wall clock the game reads (the daily bonus): moved forward.
    void advanceWallClock(double seconds);
    // Headless: the wall clock stands still within a frame and reads launch
    // time (--clock-ms) + frames x 1/60 s + what the script moved it on,
    // whatever the real time, so runs repeat exactly.
    void setWallClockFollowsFrames(bool follow);
    int64_t framesRun() const { return frames_; }

    EventLog& events() { return events_; }
    DesktopHost& host() { return host_; }
    const RunOptions& options() const { return options_; }

    // Where log and standard error lines are also shown (none by default).
    void setEcho(std::function<void(const std::string&)> echo);
    // The window has no events file to look at: each host call is also
    // written to standard error.
    void setShowHostCalls(bool show) { showHostCalls_ = show; }
    // Records an engine log line or a line of standard error as an event.
    void logLine(const std::string& text);
    void stderrLine(const std::string& text);

private:
    void noticeSceneChange();
    void pinWallClock();
    void wireObservers();
    void soundCall(const loom::AudioCall& call);
    void unwireObservers();

    RunOptions options_;
    EventLog events_;
    DesktopHost host_;
    // Gallery saves: the frame is read on the GL thread, encoded off it.
    BackgroundPictureWriter pictures_;
    double clock_ = 0;
    int64_t frames_ = 0;
    int64_t wallAtLaunchMs_ = 0;
    int64_t wallAdvanceMs_ = 0;
    bool pinnedWallClock_ = false;
    bool showHostCalls_ = false;
    bool background_ = false;
    loom::Node* lastScene_ = nullptr;  // retained, so its address is not reused
    int logSink_ = 0;
    int audioObserver_ = 0;
    int messageBoxObserver_ = 0;
    std::function<void(const std::string&)> echo_;
};

}  // namespace silkora::desktop
