#include "server/FileOperation.h"

#include <unistd.h>

#include <cstdio>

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
