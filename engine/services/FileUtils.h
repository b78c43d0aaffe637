// Where the engine finds assets and where it may write.
//
// Assets live below the resource root (the folder holding the asset tree,
// set by the host or the runner) in the resource directory ("Images"):
//
//     auto& fu = loom::FileUtils::shared();
//     fu.setResourceRoot("/opt/silkora");       // the folder that holds Images/
//     fu.setResourceDirectory("Images");
//     std::string p = fu.fullPathForFilename("0_HUD/home.png");   // "" if missing
//     bool ok = false;
//     std::vector<unsigned char> bytes = fu.getFileData(p, &ok);
//     std::string save = fu.getWritablePath() + "ads.data";        // ends with '/'
//
// A missing asset is reported through the missing-file notice (a log line and
// the listener) unless the notice is switched off with setPopupNotify(false).
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace loom {

class FileUtils {
public:
    using MissingFileListener = std::function<void(const std::string& file)>;

    static FileUtils& shared();

    // The folder that holds the asset tree; relative roots are taken as given.
    void setResourceRoot(const std::string& root);
    std::string resourceRoot() const;
    // Folder below the root where relative asset names resolve ("Images").
    void setResourceDirectory(const std::string& dir);
    std::string resourceDirectory() const;

    // Absolute (or root-based) path of an asset, or "" if it does not exist.
    // Looks in root/resourceDirectory/rel, then root/rel. An absolute `rel`
    // is returned as it is when the file exists.
    std::string fullPathForFilename(const std::string& rel);

    bool isFileExist(const std::string& path) const;
    // Whole file. `ok` (if given) says whether it could be read; an empty
    // file reads as ok with no bytes.
    std::vector<unsigned char> getFileData(const std::string& path, bool* ok = nullptr) const;
    std::string getStringFromFile(const std::string& path, bool* ok = nullptr) const;

    // For files in the writable folder, where anything may have been planted:
    // opens without following a link (O_NOFOLLOW), requires a regular file
    // and checks its size with fstat before a byte is read, so a link, a
    // folder, a device or a file over maxBytes is refused at once. `why`
    // (if given) says what failed.
    static bool readOwnFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                            std::string* why = nullptr);
    // Creates `path` anew for writing (mode 0600) and returns its descriptor,
    // or -1: whatever was there (a link included, never its target) is
    // removed first, and the file is opened with O_EXCL | O_NOFOLLOW, so
    // the bytes land in a new regular file and nowhere else.
    static int createOwnFile(const std::string& path);

    // Directory the app may write to; always ends with '/'. The desktop
    // default is $XDG_DATA_HOME/silkora/ or ~/.local/share/silkora/; it is
    // created on first use.
    std::string getWritablePath();
    void setWritablePath(const std::string& path);

    // The missing-file notice: on by default.
    void setPopupNotify(bool notify);
    bool isPopupNotify() const;
    // Called with the asked-for name each time the notice fires.
    void setMissingFileListener(MissingFileListener listener);

private:
    FileUtils();
    void notifyMissing(const std::string& rel);

    mutable std::mutex mutex_;
    std::string root_;
    std::string resourceDir_ = "Images";
    std::string writable_;
    bool popupNotify_ = true;
    MissingFileListener missingListener_;
};

}  // namespace loom
