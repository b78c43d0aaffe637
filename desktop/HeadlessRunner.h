// HeadlessRunner: the game with no window, on a headless EGL context, with a
// fixed frame step of 1/60 s, driven by a script (or launch and one second
// of frames when there is none). What the game does is recorded in the
// events file; what it writes to standard error is caught through a pipe and
// recorded too. SIGINT and SIGTERM end the run cleanly after the frame in
// progress: the events file gets its last line, temporary folders go.
#pragma once

#include <memory>
#include <string>

#include "desktop/FrameStats.h"
#include "desktop/GameSession.h"
#include "desktop/RunOptions.h"
#include "desktop/ScriptTarget.h"
#include "desktop/StderrCapture.h"
#include "engine/platform/headless/HeadlessGLContext.h"

namespace silkora::desktop {

class HeadlessRunner : public ScriptTarget {
public:
    explicit HeadlessRunner(RunOptions options);
    ~HeadlessRunner() override;

    // Runs the whole session; returns the exit status.
    int run();

    // ScriptTarget
    double windowWidth() const override { return options_.width; }
    double windowHeight() const override { return options_.height; }
    void commandStarts(int line) override { stats_.setScriptLine(line); }
    void runFrames(int n) override;
    bool ended() const override;
    bool interrupted() const override;
    void touch(Touch phase, double x, double y, int finger) override;
    void key(const std::string& name) override;
    void background() override;
    void foreground() override;
    void surfaceLost() override;
    void advanceClock(double seconds) override;
    bool deliverHost(const std::string& name, const std::vector<std::string>& args,
                     std::string& error) override;
    bool shot(const std::string& name, std::string& error) override;
    bool dump(const std::string& file, std::string& error) override;
    std::string runningLayerClass() const override;
    bool findButton(const std::string& name, double& x, double& y) const override;

private:
    bool prepareFolders(std::string& error);
    void drainStderr(bool final = false);
    void message(const std::string& text) const;
    void recordEnd(int status, int line);

    RunOptions options_;
    std::string tempWritable_;  // created here, removed at the end
    StderrCapture capture_;
    loom::HeadlessGLContext gl_;
    std::unique_ptr<GameSession> session_;
    FrameStats stats_;
};

}  // namespace silkora::desktop
