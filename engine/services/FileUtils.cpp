#include "engine/services/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace loom {

namespace {

std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return withSlash(a) + b;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// mkdir -p; quiet when the folders exist already.
bool makeDirectories(const std::string& path) {
    std::string partial;
    for (std::size_t i = 0; i < path.size(); ++i) {
        partial += path[i];
        if ((path[i] == '/' || i + 1 == path.size()) && partial.size() > 1) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return join(xdg, "silkora/");
    const char* home = std::getenv("HOME");
    if (home && *home) return join(home, ".local/share/silkora/");
    return "/tmp/silkora/";
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils* instance = new FileUtils();  // lives for the whole process
    return *instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setResourceRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(mutex_);
    root_ = root;
}

std::string FileUtils::resourceRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return root_;
}

void FileUtils::setResourceDirectory(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    resourceDir_ = dir;
}

std::string FileUtils::resourceDirectory() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceDir_;
}

std::string FileUtils::fullPathForFilename(const std::string& rel) {
    if (rel.empty()) return "";
    if (rel[0] == '/') {
        if (isRegularFile(rel)) return rel;
        notifyMissing(rel);
        return "";
    }
    std::string root, dir;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        root = root_;
        dir = resourceDir_;
    }
    const std::string inDir = join(join(root, dir), rel);
    if (isRegularFile(inDir)) return inDir;
    const std::string inRoot = join(root, rel);
    if (isRegularFile(inRoot)) return inRoot;
    notifyMissing(rel);
    return "";
}

bool FileUtils::isFileExist(const std::string& path) const { return isRegularFile(path); }

std::vector<unsigned char> FileUtils::getFileData(const std::string& path, bool* ok) const {
    std::vector<unsigned char> bytes;
    if (ok) *ok = false;
    if (!isRegularFile(path)) return bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    unsigned char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        log("could not read file %s", path.c_str());
        bytes.clear();
        return bytes;
    }
    if (ok) *ok = true;
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& path, bool* ok) const {
    std::vector<unsigned char> bytes = getFileData(path, ok);
    return std::string(bytes.begin(), bytes.end());
}

bool FileUtils::readOwnFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                            std::string* why) {
    bytes.clear();
    auto fail = [why](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(errno == ELOOP ? "a link, not a file" : std::strerror(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(std::to_string(static_cast<long long>(st.st_size)) + " bytes, more than " +
                    std::to_string(maxBytes));
    }
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // A file that grew meanwhile is read only up to its size at the check.
    ::close(fd);
    if (got != bytes.size()) {
        bytes.clear();
        return fail("could not be read whole");
    }
    return true;
}

int FileUtils::createOwnFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        // A folder (or something else unlink cannot remove) stays; the open
        // below then fails.
    }
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

std::string FileUtils::getWritablePath() {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (writable_.empty()) writable_ = defaultWritablePath();
        path = writable_;
    }
    if (!makeDirectories(path)) log("could not create the writable directory %s", path.c_str());
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    writable_ = path.empty() ? std::string() : withSlash(path);
}

void FileUtils::setPopupNotify(bool notify) {
    std::lock_guard<std::mutex> lock(mutex_);
    popupNotify_ = notify;
}

bool FileUtils::isPopupNotify() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return popupNotify_;
}

void FileUtils::setMissingFileListener(MissingFileListener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    missingListener_ = std::move(listener);
}

void FileUtils::notifyMissing(const std::string& rel) {
    MissingFileListener listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!popupNotify_) return;
        listener = missingListener_;
    }
    log("missing file %s", rel.c_str());
    if (listener) listener(rel);
}

}  // namespace loom
