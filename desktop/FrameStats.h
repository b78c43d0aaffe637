// FrameStats: one JSON line per headless frame, for the whole-visit bench.
//
// Asked for with SILKORA_FRAME_STATS=FILE. Each line holds the frame's
// number, the running scene's layer class (whether a transition is running,
// and the treatment's step), the CPU time since the previous frame ended (the touches and
// commands handled between frames included), the wall time with the GPU
// work finished (glFinish), the frame's draw calls, the bytes of texture
// resident on the GPU, the touch moves handled since the previous frame
// (`moves`) and the script line being played (`line`). Timing every frame to the GPU slows the run; without the
// variable nothing is measured. With SILKORA_FRAME_SHADES=1 as well, each
// line also tells where the frame's fill went (`shadedBy`, ShadeListing),
// listed after the frame's times are taken.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace silkora::desktop {

class FrameStats {
public:
    FrameStats() = default;
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // Opens the file SILKORA_FRAME_STATS names; false when it is unset or
    // cannot be written (`error` says which).
    bool openFromEnvironment(std::string& error);
    bool active() const { return file_ != nullptr; }
    // Starts the clock (after launch, before the first measured frame).
    void start();
    // After a frame: finishes the GPU work and writes the line.
    // `step` is the running treatment's step (-1 outside treatments).
    void frameDone(const std::string& layerClass, bool inTransition, int step);
    // The script line whose command the coming frames play (`line`; 0
    // without a script).
    void setScriptLine(int line) { line_ = line; }
    // A touch move handled before the coming frame.
    void touchMoved() { ++moves_; }

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* file_ = nullptr;
    Clock::time_point last_;
    long frame_ = 0;
    int moves_ = 0;
    bool shades_ = false;
    int line_ = 0;
};

}  // namespace silkora::desktop
