#include "server/FileOperation.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "server/GameImplementationJson.h"

std::string FileOperation::cachePath() {
    return loom::FileUtils::shared().getWritablePath() + cacheFileName();
}

bool FileOperation::saveToFile(const std::string& text) {
    const std::string path = cachePath();
    const std::string temp = path + ".tmp";
    FILE* file = std::fopen(temp.c_str(), "w");
    if (!file) {
        loom::log("can not create file %s", path.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        loom::log("can not create file %s", path.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> FileOperation::readFile() {
    loom::FileUtils& files = loom::FileUtils::shared();
    const bool notify = files.isPopupNotify();
    files.setPopupNotify(false);

    std::optional<std::string> result;
    bool ok = false;
    std::string text = files.getStringFromFile(cachePath(), &ok);
    if (ok) {
        result = std::move(text);
    } else {
        const std::string sample = files.fullPathForFilename(sampleFileName());
        if (!sample.empty()) {
            text = files.getStringFromFile(sample, &ok);
            if (ok) result = std::move(text);
        }
    }
    files.setPopupNotify(notify);

    if (result) loom::log("%s", GameImplementationJson::maskedForLog(*result).c_str());
    return result;
}

void FileOperation::removeLeftovers() {
    namespace fs = std::filesystem;
    const std::string writable = loom::FileUtils::shared().getWritablePath();
    if (writable.empty()) return;
    std::error_code error;
    for (fs::directory_iterator it(writable, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool tempCache = name == std::string(cacheFileName()) + ".tmp";
        const bool partIcon = name.size() > 9 && name.compare(name.size() - 9, 9, ".png.part") == 0;
        if (!(tempCache || partIcon) || !it->is_regular_file(error)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) loom::log("SDK::Removed leftover file %s", name.c_str());
    }
}
