#include "server/FileOperation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/OutsideText.h"
#include "engine/services/FileUtils.h"
#include "server/GameImplementationJson.h"
#include "server/ServerSettings.h"

std::string FileOperation::cachePath() {
    return loom::FileUtils::shared().getWritablePath() + cacheFileName();
}

bool FileOperation::saveToFile(const std::string& text) {
    const std::string path = cachePath();
    const std::string temp = path + ".tmp";
    // A fresh regular file, never a link's target; the rename then replaces
    // whatever sits at the cache's name (a link itself, not what it points at).
    const int fd = loom::FileUtils::createOwnFile(temp);
    FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!file) {
        if (fd >= 0) ::close(fd);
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
    const std::string path = cachePath();
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        // The cache is read only as a regular file of a sane size, and used
        // only when it is a whole document: a truncated or damaged copy is
        // passed over for the sample, as a missing one is.
        std::vector<unsigned char> bytes;
        std::string why;
        if (loom::FileUtils::readOwnFile(path, ServerSettings::kMaxDocumentBytes, bytes, &why)) {
            std::string text(bytes.begin(), bytes.end());
            std::string parseError;
            if (json_t* root = GameImplementationJson::readRoot(text, &parseError)) {
                json_decref(root);
                result = std::move(text);
            } else {
                why = parseError;
                while (!why.empty() && why.back() == '\n') why.pop_back();
            }
        }
        if (!result) loom::log("SDK::Cache file %s not used: %s", cacheFileName(), loom::OutsideText::forLog(why).c_str());
    }
    if (!result) {
        const std::string sample = files.fullPathForFilename(sampleFileName());
        if (!sample.empty()) {
            bool ok = false;
            std::string text = files.getStringFromFile(sample, &ok);
            if (ok) result = std::move(text);
        }
    }
    files.setPopupNotify(notify);

    if (result) loom::log("%s", loom::OutsideText::forLog(GameImplementationJson::maskedForLog(*result)).c_str());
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
        std::error_code statError;
        const bool link = it->is_symlink(statError);
        // A link whose target is gone is left by nothing of ours.
        const bool dangling = link && !fs::exists(it->path(), statError);
        const bool leftover = (tempCache || partIcon) && (link || it->is_regular_file(statError));
        if (!leftover && !dangling) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError))
            loom::log("SDK::Removed leftover file %s", loom::OutsideText::forLog(name).c_str());
    }
}
