#include "web/WebAssetPacks.h"

#include <emscripten.h>

namespace silkora::web {

namespace {

// A page without a pack loader has every file already.
EM_JS(int, jsPackArrived, (const char* folder), {
    const packs = Module["silkoraPacks"];
    return !packs || packs.arrived(UTF8ToString(folder)) ? 1 : 0;
});

EM_JS(void, jsPackWait, (const char* folder, int waiting), {
    const packs = Module["silkoraPacks"];
    if (packs) packs.waitFor(UTF8ToString(folder), !!waiting);
});

}  // namespace

bool WebAssetPacks::arrived(const std::string& folder) { return jsPackArrived(folder.c_str()) != 0; }

void WebAssetPacks::waitFor(const std::string& folder, bool waiting) { jsPackWait(folder.c_str(), waiting ? 1 : 0); }

}  // namespace silkora::web
