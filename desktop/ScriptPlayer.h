// ScriptPlayer: plays parsed script commands on a target with the runner's
// timing rules: every touch or key is delivered and then one frame runs; a
// tap is down, one frame, up, one frame; a drag spreads its moves evenly over
// its duration. Once the app ends itself (or the run is interrupted) no
// further command runs; endLine() then tells during which line it happened.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/ExitStatus.h"
#include "desktop/Script.h"
#include "desktop/ScriptTarget.h"

namespace silkora::desktop {

class ScriptPlayer {
public:
    static constexpr int kDone = kExitDone;
    static constexpr int kExpectFailed = kExitExpectFailed;
    static constexpr int kScriptError = kExitUsage;

    static constexpr double kFrameStep = 1.0 / 60.0;

    ScriptPlayer(std::string fileName, std::vector<ScriptCommand> commands)
        : fileName_(std::move(fileName)), commands_(std::move(commands)) {}

    // Plays every command; error gets "FILE:LINE: message" on failure.
    int play(ScriptTarget& target, std::string& error);
    // The script line during which the app ended itself or the run was
    // interrupted; 0 when the script ran to its end.
    int endLine() const { return endLine_; }

    static int framesFor(double seconds);

private:
    std::string where(const ScriptCommand& cmd) const;
    bool playDrag(ScriptTarget& target, const ScriptCommand& cmd) const;
    void tapAt(ScriptTarget& target, double x, double y) const;
    static bool over(const ScriptTarget& target) { return target.ended() || target.interrupted(); }

    std::string fileName_;
    std::vector<ScriptCommand> commands_;
    int endLine_ = 0;
};

}  // namespace silkora::desktop
