#include "engine/render/PictureTrims.h"

#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"
#include "engine/services/FileUtils.h"

#include <sstream>

namespace loom {

namespace {
constexpr const char* kTable = "trims.txt";
}

PictureTrims& PictureTrims::shared() {
    static PictureTrims trims;
    return trims;
}

void PictureTrims::parse(const std::string& text, const std::string& source) {
    byName_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        PictureTrim t;
        bool ok = static_cast<bool>(fields >> name >> t.frameWidth >> t.frameHeight >> t.left >> t.top >> t.width >>
                                    t.height) &&
                  t.width > 0 && t.height > 0 && t.left >= 0 && t.top >= 0 && t.left + t.width <= t.frameWidth &&
                  t.top + t.height <= t.frameHeight;
        // The parts, four numbers each, each inside the stored part.
        PictureTrim::Part p{};
        while (ok && fields >> p.left) {
            ok = static_cast<bool>(fields >> p.top >> p.width >> p.height) && p.width > 0 && p.height > 0 &&
                 p.left >= t.left && p.top >= t.top && p.left + p.width <= t.left + t.width &&
                 p.top + p.height <= t.top + t.height;
            if (ok) t.parts.push_back(p);
        }
        ok = ok && fields.eof();
        if (!ok) {
            log("%s line %d: not a picture trim (name, frame width and height, left, top, width, height, "
                "then parts of four numbers inside it); skipped",
                source.c_str(), number);
            continue;
        }
        byName_[name] = t;
    }
}

void PictureTrims::refresh() {
    const std::string path = resolveResourcePath(kTable, false);
    if (read_ && path == tablePath_) return;
    read_ = true;
    tablePath_ = path;
    byName_.clear();
    if (path.empty()) return;
    bool ok = false;
    const std::string text = FileUtils::shared().getStringFromFile(path, &ok);
    if (!ok) {
        log("%s could not be read; pictures are drawn as they are stored", path.c_str());
        return;
    }
    parse(text, path);
}

const PictureTrim* PictureTrims::find(const std::string& path) {
    refresh();
    if (byName_.empty() || path.empty()) return nullptr;
    std::string name = path;
    if (name[0] == '/') {
        // A full path names a trimmed picture when it lies beside the table.
        const size_t slash = tablePath_.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string() : tablePath_.substr(0, slash + 1);
        if (folder.empty() || name.compare(0, folder.size(), folder) != 0) return nullptr;
        name = name.substr(folder.size());
    }
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace loom
