// silkora: plays the game in a window, or headless from a script.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/RunOptions.h"

using namespace silkora::desktop;

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLineResult cl = parseCommandLine(args);
    if (!cl.ok) {
        std::fprintf(stderr, "silkora: %s\n%s", cl.error.c_str(), usageText().c_str());
        return 2;
    }
    if (cl.options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    return 0;
}
