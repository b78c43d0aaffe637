// DesktopHost: the Java host's stand-in on the desktop. It answers the same
// class path, method name and signature triples as the Android host, records
// every call, saves gallery screenshots as PNG files, answers the network
// check and the installed-app query from the command line, and treats a
// triple it does not know as a missing Java method (nothing happens, 0/false).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "desktop/JsonValue.h"
#include "host/HostBackend.h"

namespace silkora::desktop {

class DesktopHost : public HostBackend {
public:
    struct Config {
        int network = 2;
        std::vector<std::string> installed;
        std::string picturesDir;  // where gallery screenshots go
    };

    explicit DesktopHost(Config config) : config_(std::move(config)) {}

    // Receives the record of every call ({"class","method","sig","args"}
    // plus "missing": true for an unknown triple).
    void setRecorder(std::function<void(const JsonValue&)> recorder) { recorder_ = std::move(recorder); }
    // Writes the current frame to a PNG file; false when it cannot.
    void setFrameSaver(std::function<bool(const std::string& path)> saver) { saver_ = std::move(saver); }

    HostResult callStatic(const char* classPath, const char* method, const char* signature,
                          const HostArgs& args) override;

    // Gallery saves wait for the frame being built to be drawn: the picture
    // then shows the screen as it is at the moment of the call.
    void afterFrameDrawn();
    // Where the last gallery save went ("" if none yet).
    const std::string& lastSavedPicture() const { return lastSaved_; }

    // The user's pictures folder: $XDG_PICTURES_DIR, else ~/Pictures.
    static std::string defaultPicturesDir();

    static bool knows(const std::string& classPath, const std::string& method,
                      const std::string& signature);

private:
    std::string nextPicturePath(const std::string& name) const;

    Config config_;
    std::function<void(const JsonValue&)> recorder_;
    std::function<bool(const std::string&)> saver_;
    std::vector<std::string> pendingSaves_;
    std::string lastSaved_;
};

}  // namespace silkora::desktop
