#include "engine/render/ResourcePath.h"

#include "engine/services/FileUtils.h"

namespace loom {

std::string resolveResourcePath(const std::string& name, bool reportMissing) {
    if (name.empty()) return {};
    FileUtils& fu = FileUtils::shared();
    if (name[0] == '/') {
        if (fu.isFileExist(name)) return name;
        if (!reportMissing) return {};
        return fu.fullPathForFilename(name);  // reports it
    }
    if (reportMissing) return fu.fullPathForFilename(name);
    const bool notify = fu.isPopupNotify();
    fu.setPopupNotify(false);
    std::string p = fu.fullPathForFilename(name);
    fu.setPopupNotify(notify);
    return p;
}

}  // namespace loom
