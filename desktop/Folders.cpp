#include "desktop/Folders.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace silkora::desktop {

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool makeFolders(const std::string& path) {
    if (path.empty()) return false;
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
    }
    return isFolder(path);
}

std::string makeTempFolder(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

namespace {
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }
}  // namespace

void removeTree(const std::string& path) {
    if (path.empty() || path == "/") return;
    nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string executableFolder() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, static_cast<size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string findResourceRoot(const std::string& given, const std::string& sourceDir, std::string& error) {
    if (!given.empty()) {
        if (isFolder(given + "/Images")) return given;
        error = "--resources " + given + ": no folder \"Images\" there";
        return "";
    }
    const std::string exe = executableFolder();
    for (const std::string& candidate : {exe, sourceDir}) {
        if (!candidate.empty() && isFolder(candidate + "/Images")) return candidate;
    }
    error = "cannot find the asset folder \"Images\" beside " + (exe.empty() ? "the executable" : exe) +
            " or in " + sourceDir + "; name its parent folder with --resources";
    return "";
}

}  // namespace silkora::desktop
