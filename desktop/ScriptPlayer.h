// ScriptPlayer: plays parsed script commands on a target with the runner's
// timing rules: every touch or key is delivered and then one frame runs; a
// tap is down, one frame, up, one frame; a drag spreads its moves evenly over
// its duration. Once the app ends itself no further command runs.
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
    int play(ScriptTarget& target, std::string& error) const;

    static int framesFor(double seconds);

private:
    std::string where(const ScriptCommand& cmd) const;
    bool playDrag(ScriptTarget& target, const ScriptCommand& cmd) const;

    std::string fileName_;
    std::vector<ScriptCommand> commands_;
};

}  // namespace silkora::desktop
