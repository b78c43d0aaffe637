// WebAssetPacks: the page's pack loader (web/page/page.js,
// `Module.silkoraPacks`) as the engine's source of asset packs. The page
// knows which pack holds a folder and whether it has arrived; a screen
// waiting for one moves it to the front of the queue and shows the loading
// bar until it is in.
#pragma once

#include "engine/services/AssetPacks.h"

namespace silkora::web {

class WebAssetPacks : public loom::AssetPacks::Source {
public:
    bool arrived(const std::string& folder) override;
    void waitFor(const std::string& folder, bool waiting) override;
};

}  // namespace silkora::web
