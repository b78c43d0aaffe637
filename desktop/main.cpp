// silkora: plays the game in a window, or headless from a script.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/ExitStatus.h"
#include "desktop/HeadlessRunner.h"
#include "desktop/RunOptions.h"
#include "desktop/WindowRunner.h"

using namespace silkora::desktop;

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineResult cl = parseCommandLine(args);
    if (!cl.ok) {
        std::fprintf(stderr, "silkora: %s\n%s", cl.error.c_str(), usageText().c_str());
        return kExitUsage;
    }
    if (cl.options.help) {
        std::fputs(usageText().c_str(), stdout);
        return kExitDone;
    }
    if (cl.options.headless) return HeadlessRunner(std::move(cl.options)).run();
    return WindowRunner(std::move(cl.options)).run();
}
