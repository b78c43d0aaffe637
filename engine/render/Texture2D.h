// Texture2D: a GL texture made from a decoded picture (or the colour buffer
// of a render texture). Pixels are premultiplied. The content size in points
// is the pixel size divided by the director's content scale factor.
//
// Every live texture can rebuild itself after the GL context was lost:
// textures loaded from a file decode their file again; generated textures
// (labels, render textures) keep a pixel copy. A render texture's copy is
// taken by saveRenderTargetPixels(), which the platform calls before it
// destroys a context (TextureCache::willLoseContext); see
// TextureCache::reloadAllTextures.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/PixelBounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace loom {

class Image;
struct PictureDecodeJob;

class Texture2D : public Ref {
public:
    // Autoreleased; nullptr when the picture is empty.
    static Texture2D* createWithImage(Image& image, const std::string& path = "");
    // Premultiplied RGBA, rows top to bottom.
    static Texture2D* createWithPixels(const uint8_t* rgba, int width, int height);
    // Transparent black, drawn into through a framebuffer (render textures).
    static Texture2D* createRenderTarget(int width, int height);
    // Autoreleased; see initWithPendingDecode.
    static Texture2D* createWithPendingDecode(std::shared_ptr<PictureDecodeJob> job, int width, int height,
                                              const std::string& path);

    ~Texture2D() override;

    bool initWithImage(Image& image, const std::string& path);
    bool initWithPixels(const uint8_t* rgba, int width, int height);
    // Transparent black, kept on the GPU only (render textures).
    bool initAsRenderTarget(int width, int height);
    // A picture of known size whose pixels a worker is still decoding: they
    // are taken (waiting for the worker if need be) on first use.
    bool initWithPendingDecode(std::shared_ptr<PictureDecodeJob> job, int width, int height,
                               const std::string& path);
    bool isDecodePending() const { return pending_ != nullptr; }
    // Takes the decoded pixels now, waiting for the worker if it is not done;
    // false (and a transparent picture) when the file could not be decoded.
    bool finishDecode() const;
    // True when finishDecode() would not wait.
    bool decodeIsReady() const;

    int pixelsWide() const { return pixelsWide_; }
    int pixelsHigh() const { return pixelsHigh_; }
    Size contentSize() const;            // in points
    // The GL name, uploading the pixels first if a context is current and
    // this texture is not on the GPU yet (0 without a context).
    unsigned int glName() const;
    const std::string& path() const { return path_; }  // full path; empty for generated textures
    // The name the texture cache knows it by (as the game asked for it).
    const std::string& cacheKey() const { return cacheKey_; }
    void setCacheKey(const std::string& key) { cacheKey_ = key; }
    bool isRenderTarget() const { return renderTarget_; }
    // True while every pixel is known to be transparent black (a render
    // target cleared and not drawn into since): drawing it changes nothing.
    bool isKnownTransparent() const { return knownTransparent_; }
    // A picture whose every pixel is fully opaque (known from its file's
    // pixels; render targets and replaced pixels are never taken as opaque).
    bool isOpaque() const { return opaque_; }
    // A rectangle of the picture's pixels that are all fully opaque (the
    // whole picture for an opaque one; empty when none was found, and for
    // render targets). Known once decoded.
    const PixelRect& opaqueInterior() const { return interior_; }
    // Where its pixels that are not fully transparent lie, for a texture
    // made from pixels (a label's); the whole texture for the others.
    PixelRect paintedBounds() const;
    void setKnownTransparent(bool transparent) { knownTransparent_ = transparent; }
    // A render target that has no GL storage (nor saved pixels) yet gets it
    // filled with this premultiplied colour when it is made, as a clear
    // would leave it; false (nothing changes) once it has storage.
    bool fillTargetWhenMade(const Color4B& colour);
    // The owner of a render target that draws into it only what keeps every
    // pixel opaque (pictures laid over an opaque clear) says so: it is then
    // drawn as an opaque picture is.
    void setKnownOpaque(bool opaque) { opaque_ = opaque; }
    // The owner of a render target that covers every pixel of it each time
    // before it is shown (a copy of the screen) says so: its storage is made
    // without pixels (nothing to fill, nothing to send), and its pixels are
    // not saved when the context goes (the owner draws it again).
    void setRedrawnWhole(bool redrawn) { redrawnWhole_ = redrawn; }
    // A render target with neither GL storage nor saved pixels gets its
    // storage now, without pixels, for a drawing about to replace every one
    // of them (the colour it would have been filled with is drawn over
    // unseen). Unlike setRedrawnWhole, what is drawn is saved on a context
    // loss as usual. False (nothing done) when it has either, or without a
    // context.
    bool makeTargetUnfilled();

    void setAntiAliasTexParameters();    // linear filtering
    void setAliasTexParameters();        // nearest filtering
    bool linearFiltering() const { return linear_; }
    // Samples the texture for a draw: nearest for one that lays its texels
    // one to one on whole pixels (`pixelExact`), where nearest gives what
    // linear filtering would and costs a rasteriser less; else by the filter
    // above. GL is told only when that changes (the texture gets bound on
    // unit 0 then).
    void sampleFor(bool pixelExact) const;

    // Uploads a decoded picture a band of rows at a time, so a large one can
    // be spread over frames: up to `rows` more rows go up; the texture gets
    // its name (and is drawn) only once every row is up, and glName() before
    // that uploads the rest at once. Gives the rows still to go (0 once the
    // picture is on the GPU, or when there is nothing to upload here).
    int uploadRows(int rows);

    // Replaces the whole picture (labels re-rendering their text).
    bool updatePixels(const uint8_t* rgba, int width, int height);

    // Context-loss support.
    void saveRenderTargetPixels();       // reads the GPU copy back (render targets)
    void forgetGLName();                 // the context is gone: drop the name unfreed
    // Whether the GL name belongs to the renderer's current context.
    bool nameIsCurrent() const;
    void deleteGLName();                 // frees the name on the current context
    bool reload();                       // rebuild on the current context

    // Every texture alive now (for reloading after a context loss).
    static const std::vector<Texture2D*>& liveTextures();
    // Bytes of every texture on the current context's GPU now (4 a pixel),
    // the renderer's atlas page included.
    static size_t residentBytes();
    // The director's content scale factor, which it hands over here.
    static void setContentScaleFactor(float f);
    static float contentScaleFactor();

protected:
    Texture2D();
    bool upload() const;
    // Storage of the texture's size, its pixels undefined.
    bool makeStorageWithoutPixels() const;
    void finishUpload(unsigned int name) const;
    void applyFilter() const;

    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    mutable unsigned int glName_ = 0;
    mutable unsigned int generation_ = 0;  // the renderer's context generation at upload
    std::string path_;
    std::string cacheKey_;
    bool linear_ = true;
    mutable bool glNearest_ = false;  // the filter GL holds for the name now
    bool renderTarget_ = false;
    bool knownTransparent_ = false;
    bool redrawnWhole_ = false;
    mutable bool opaque_ = false;  // known once the pixels are decoded
    mutable PixelRect interior_;  // likewise
    PixelRect painted_;
    bool paintedKnown_ = false;
    // CPU copy, premultiplied: rows top first for pictures, GL order (bottom
    // first) for a render target's saved pixels. Empty once uploaded for
    // file textures, which decode their file again when needed, and for
    // render targets until their pixels are saved.
    mutable std::vector<uint8_t> pixels_;
    mutable bool keepPixels_ = false;
    mutable std::shared_ptr<PictureDecodeJob> pending_;
    // A picture going up a band at a time: its name until every row is up.
    mutable unsigned int partialName_ = 0;
    mutable unsigned int partialGeneration_ = 0;
    mutable int rowsUp_ = 0;
    mutable Color4B targetFill_{0, 0, 0, 0};  // a render target's pixels when its storage is made
};

}  // namespace loom
