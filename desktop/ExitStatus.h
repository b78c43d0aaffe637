// The exit statuses of the silkora executable (scripts and CI rely on them).
#pragma once

namespace silkora::desktop {

enum ExitStatus : int {
    kExitDone = 0,          // the script ran to its end, or the app ended itself
    kExitExpectFailed = 1,  // an expect-scene did not hold, or press found no button
    kExitUsage = 2,         // a usage or script error (the message names the line)
    kExitCannotStart = 3,   // no GL context or window could be had
    kExitSignalBase = 128,  // + the signal that ended the run (SIGINT, SIGTERM)
};

}  // namespace silkora::desktop
