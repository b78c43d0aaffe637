// AssetPacks: parts of the asset tree that may arrive after launch. A web
// page downloads the screens' pictures and sounds in packs, the first one
// before the home screen and the others in the background; elsewhere (the
// desktop, Android, headless) every file is there from the start.
//
// Before a screen is built from a folder below the resource directory, the
// game asks for it; the screen is built at once when the folder is there,
// else as soon as its pack arrives (the platform shows a loading bar in the
// meantime). A request belongs to the scene that made it: when that scene
// is no longer running by the time the folder arrives, it is dropped, and
// while one request waits a second one is not taken (a second tap on
// another part does nothing, as during a fade).
//
//     AssetPacks::shared().whenReady("3_ArmsScene", [] { ...build and show the scene... });
//     AssetPacks::shared().update();   // the platform, once a frame
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace loom {

class Node;

class AssetPacks {
public:
    // Where packs come from (the web page's loader). Without one every
    // folder is there.
    class Source {
    public:
        virtual ~Source() = default;
        virtual bool arrived(const std::string& folder) = 0;
        // A screen waits for the folder: fetch its pack first and show the
        // loading bar (true), or the wait is over (false).
        virtual void waitFor(const std::string& folder, bool waiting) = 0;
    };

    static AssetPacks& shared();

    void setSource(std::unique_ptr<Source> source);
    // Whether the folder (or file) below the resource directory is there.
    bool arrived(const std::string& folder) const;
    // Runs `then` now when `folder` (or nothing: "") is there; else keeps it
    // for update(). False when the request was not taken (one waits already).
    bool whenReady(const std::string& folder, std::function<void()> then);
    // Runs the waiting request once its folder has arrived, or drops it when
    // its scene has gone.
    void update();
    bool waiting() const { return static_cast<bool>(pending_); }
    const std::string& waitingFor() const { return pendingFolder_; }

private:
    void finish(bool run);

    std::unique_ptr<Source> source_;
    std::function<void()> pending_;
    std::string pendingFolder_;
    Node* pendingScene_ = nullptr;  // retained: its address must not be reused
};

}  // namespace loom
