// The headless runner's script language: any text goes to the parser, which
// either reports a line-numbered error or hands back commands whose numbers
// are finite, and stay finite once resolved against a large window.
#include "desktop/Script.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto result = silkora::desktop::parseScript(text, "fuzz.script");
    if (!result.ok && result.error.rfind("fuzz.script:", 0) != 0) std::abort();
    for (const auto& command : result.commands) {
        if (!std::isfinite(command.seconds)) std::abort();
        for (const auto& point : command.points)
            if (!std::isfinite(point.resolve(8192, 8192))) std::abort();
    }
    return 0;
}
