// TextureCache: textures by path, shared by every sprite that shows them.
//
// addImage decodes the picture at once (so sizes are known even before a GL
// context exists, as in logic tests) and uploads it to GL when a context is
// current, or on first draw. A missing or undecodable file gives nullptr and
// a log line, never a crash. A small picture uploaded here also goes into the
// renderer's atlas page then (Renderer::placeInSpriteAtlas): the copy is
// made while a scene is built, not on the frame that first draws it.
//
// Context loss: before a platform destroys its context it calls
// willLoseContext(), which copies every render texture's pixels to memory;
// after a new context is current, reloadAllTextures() rebuilds every live
// texture (cached or not) and restores render textures from that copy.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace loom {

class Texture2D;

class TextureCache {
public:
    static TextureCache& shared();

    // Relative paths resolve below the resource directory.
    Texture2D* addImage(const std::string& path);
    Texture2D* textureForKey(const std::string& path) const;

    // Asynchronous loads: the file is read here, decoded on a worker thread
    // and uploaded by processAsyncLoads() on the GL thread, a few a frame;
    // `done` runs there too (on the main thread, never from inside this
    // call) with the texture, or nullptr when the picture is missing or bad.
    // The texture is in the cache at once, so addImage for the same path
    // gives it (its pixels are waited for on first use, never decoded twice).
    using LoadedCallback = std::function<void(Texture2D*)>;
    void addImageAsync(const std::string& path, LoadedCallback done = nullptr);
    // While decodes are deferred (a scene being built for a transition),
    // addImage starts an asynchronous load instead of decoding at once.
    void beginDeferringDecodes() { ++deferDepth_; }
    void endDeferringDecodes() { if (deferDepth_ > 0) --deferDepth_; }
    // Once a frame, on the GL thread: uploads finished decodes and runs
    // their callbacks, within a frame's budget of work counted in pixels
    // (uploadBudgetPixels(): what goes up, what is copied into the atlas,
    // what the callbacks draw, such as a render texture baking the picture)
    // and starting at most maxUploadsPerFrame() uploads. A large picture goes
    // up a band of rows a frame; a texture is answered only once it is whole.
    // The first piece of work of a frame always goes ahead.
    void processAsyncLoads();
    // Adds `done` to the load of a texture still decoding (it runs with the
    // others when that texture is uploaded); false when none is under way.
    bool whenUploaded(Texture2D* texture, LoadedCallback done);
    static constexpr int maxUploadsPerFrame() { return 2; }
    static constexpr long uploadBudgetPixels() { return 512L * 1024; }
    size_t pendingLoadCount() const { return pending_.size(); }

    void willLoseContext();
    // After the GL context was lost: rebuild every texture, render textures
    // included, with the pixels they held.
    void reloadAllTextures();
    // Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    void removeTexture(Texture2D* texture);
    size_t cachedCount() const { return textures_.size(); }

private:
    struct PendingLoad {
        Texture2D* texture = nullptr;  // retained; nullptr for a failed read
        std::vector<LoadedCallback> callbacks;
        bool uploading = false;  // its pixels are taken and going up
        bool placed = false;     // up and offered to the atlas
    };
    // Carries a load on within the frame's budget; true once it can be answered.
    bool advance(PendingLoad& load, long& budget);
    std::string resolve(const std::string& path) const;
    Texture2D* startLoad(const std::string& path);
    std::vector<PendingLoad> pending_;
    int deferDepth_ = 0;
    std::map<std::string, Texture2D*> textures_;  // retained, keyed by the path asked for
};

}  // namespace loom
