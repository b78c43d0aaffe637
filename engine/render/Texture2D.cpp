#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/Image.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

namespace loom {

namespace {

// Never destroyed: textures may still be released while the process exits.
std::vector<Texture2D*>& registry() {
    static auto* all = new std::vector<Texture2D*>();
    return *all;
}

float g_contentScaleFactor = 1.0f;

}  // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

Texture2D::Texture2D() { registry().push_back(this); }

Texture2D::~Texture2D() {
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    deleteGLName();
}

Texture2D* Texture2D::createWithImage(Image& image, const std::string& path) {
    auto* t = new Texture2D();
    return finishCreate(t, t->initWithImage(image, path));
}

Texture2D* Texture2D::createWithPixels(const uint8_t* rgba, int width, int height) {
    auto* t = new Texture2D();
    return finishCreate(t, t->initWithPixels(rgba, width, height));
}

Texture2D* Texture2D::createRenderTarget(int width, int height) {
    auto* t = new Texture2D();
    return finishCreate(t, t->initAsRenderTarget(width, height));
}

Texture2D* Texture2D::createWithPendingDecode(std::shared_ptr<PictureDecodeJob> job, int width, int height,
                                              const std::string& path) {
    auto* t = new Texture2D();
    return finishCreate(t, t->initWithPendingDecode(std::move(job), width, height, path));
}

bool Texture2D::initWithImage(Image& image, const std::string& path) {
    if (image.width() <= 0 || image.height() <= 0) return false;
    image.premultiplyAlpha();
    pixelsWide_ = image.width();
    pixelsHigh_ = image.height();
    pixels_.assign(image.data(), image.data() + image.dataLength());
    opaque_ = true;
    for (size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
    interior_ = opaque_ ? PixelRect{0, 0, pixelsWide_, pixelsHigh_}
                        : PixelRect::opaqueInterior(pixels_.data(), pixelsWide_, pixelsHigh_);
    path_ = path;
    keepPixels_ = path.empty();
    if (Renderer::shared().hasContext()) upload();
    return true;
}

bool Texture2D::initWithPendingDecode(std::shared_ptr<PictureDecodeJob> job, int width, int height,
                                      const std::string& path) {
    if (!job || width <= 0 || height <= 0) return false;
    pixelsWide_ = width;
    pixelsHigh_ = height;
    path_ = path;
    keepPixels_ = false;
    pending_ = std::move(job);
    return true;
}

bool Texture2D::decodeIsReady() const { return !pending_ || PictureDecoder::shared().isDone(*pending_); }

bool Texture2D::finishDecode() const {
    if (!pending_) return true;
    std::shared_ptr<PictureDecodeJob> job = std::move(pending_);
    pending_.reset();
    PictureDecoder::shared().wait(*job);
    const size_t expected = static_cast<size_t>(pixelsWide_) * pixelsHigh_ * 4;
    if (job->ok && job->image.width() == pixelsWide_ && job->image.height() == pixelsHigh_ &&
        job->image.dataLength() == expected) {
        pixels_ = job->image.takePixels();
        opaque_ = job->opaque;
        interior_ = job->interior;
        return true;
    }
    log("cannot load texture %s: %s", job->path.c_str(),
        job->ok ? "its size changed while decoding" : job->image.lastError().c_str());
    // Shown as nothing, and not decoded again from a file known to be bad.
    pixels_.assign(expected, 0);
    keepPixels_ = true;
    return false;
}

bool Texture2D::initWithPixels(const uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    pixelsWide_ = width;
    pixelsHigh_ = height;
    pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    painted_ = PixelRect::paintedBounds(pixels_.data(), width, height);
    paintedKnown_ = true;
    interior_ = PixelRect::opaqueInterior(pixels_.data(), width, height);
    keepPixels_ = true;
    if (Renderer::shared().hasContext()) upload();
    return true;
}

PixelRect Texture2D::paintedBounds() const {
    return paintedKnown_ && !renderTarget_ ? painted_ : PixelRect{0, 0, pixelsWide_, pixelsHigh_};
}

bool Texture2D::initAsRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
    pixelsWide_ = width;
    pixelsHigh_ = height;
    renderTarget_ = true;
    knownTransparent_ = true;
    keepPixels_ = false;
    // GL storage waits for the first drawing into it (glName() makes it):
    // a target nothing has drawn into yet is transparent and costs nothing.
    pixels_.clear();
    return true;
}

bool Texture2D::updatePixels(const uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    knownTransparent_ = false;
    opaque_ = false;
    pixelsWide_ = width;
    pixelsHigh_ = height;
    pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    painted_ = PixelRect::paintedBounds(pixels_.data(), width, height);
    paintedKnown_ = true;
    interior_ = PixelRect::opaqueInterior(pixels_.data(), width, height);
    keepPixels_ = true;
    pending_.reset();
    deleteGLName();
    if (Renderer::shared().hasContext()) upload();
    return true;
}

// ---------------------------------------------------------------------------
// GL side
// ---------------------------------------------------------------------------

Size Texture2D::contentSize() const {
    float f = contentScaleFactor();
    if (f <= 0) f = 1;
    return Size(pixelsWide_ / f, pixelsHigh_ / f);
}

unsigned int Texture2D::glName() const {
    if (pending_) finishDecode();
    if (glName_ && !nameIsCurrent()) glName_ = 0;  // made on a context that is gone
    if (!glName_ && pixelsWide_ > 0 && Renderer::shared().hasContext()) upload();
    return glName_;
}

int Texture2D::uploadRows(int rows) {
    if (glName_ || renderTarget_ || !Renderer::shared().hasContext()) return 0;
    if (partialName_ && partialGeneration_ != Renderer::shared().contextGeneration()) partialName_ = 0;
    if (!partialName_) {
        if (pending_ || pixels_.empty() || rows >= pixelsHigh_) {
            upload();
            return 0;
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        if (!name) return 0;
        Renderer::shared().bindTexture(name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide_, pixelsHigh_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        partialName_ = name;
        partialGeneration_ = Renderer::shared().contextGeneration();
        rowsUp_ = 0;
    }
    const int band = std::min(std::max(rows, 1), pixelsHigh_ - rowsUp_);
    Renderer::shared().bindTexture(partialName_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const size_t row = static_cast<size_t>(pixelsWide_) * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rowsUp_, pixelsWide_, band, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels_.data() + static_cast<size_t>(rowsUp_) * row);
    rowsUp_ += band;
    if (rowsUp_ < pixelsHigh_) return pixelsHigh_ - rowsUp_;
    const unsigned int name = partialName_;
    partialName_ = 0;
    finishUpload(name);
    return 0;
}

bool Texture2D::upload() const {
    if (glName_) return true;
    if (partialName_ && partialGeneration_ == Renderer::shared().contextGeneration()) {
        // Wanted before its last band went up: the rest goes now.
        const_cast<Texture2D*>(this)->uploadRows(pixelsHigh_);
        return glName_ != 0;
    }
    partialName_ = 0;
    if (pending_) finishDecode();
    // Every pixel is drawn before any is shown: storage only.
    if (pixels_.empty() && renderTarget_ && redrawnWhole_) return makeStorageWithoutPixels();
    if (pixels_.empty() && renderTarget_) {
        // A render target without a saved copy starts transparent, or as
        // it was cleared before it had storage.
        const size_t count = static_cast<size_t>(pixelsWide_) * pixelsHigh_;
        const uint8_t fill[4] = {targetFill_.r, targetFill_.g, targetFill_.b, targetFill_.a};
        std::uint32_t word = 0;
        std::memcpy(&word, fill, 4);
        if (word == 0) {
            pixels_.assign(count * 4, 0);
        } else {
            const std::vector<std::uint32_t> words(count, word);
            pixels_.resize(count * 4);
            std::memcpy(pixels_.data(), words.data(), pixels_.size());
        }
        targetFill_ = Color4B{0, 0, 0, 0};  // later storage (a new context) comes from its saved pixels
    } else if (pixels_.empty()) {
        // A file texture whose copy was dropped: decode it again.
        if (path_.empty()) return false;
        Image img;
        if (!img.initWithFile(path_)) {
            log("cannot reload texture %s: %s", path_.c_str(), img.lastError().c_str());
            return false;
        }
        img.premultiplyAlpha();
        pixels_.assign(img.data(), img.data() + img.dataLength());
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return false;
    Renderer::shared().bindTexture(name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is the bottom one, the image's the top one: upload as
    // is and let texture coordinates flip (v = 0 at the top row).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide_, pixelsHigh_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.data());
    finishUpload(name);
    return true;
}

bool Texture2D::makeStorageWithoutPixels() const {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return false;
    Renderer::shared().bindTexture(name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide_, pixelsHigh_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    targetFill_ = Color4B{0, 0, 0, 0};
    finishUpload(name);
    return true;
}

bool Texture2D::makeTargetUnfilled() {
    if (!renderTarget_ || nameIsCurrent() || !pixels_.empty() || !Renderer::shared().hasContext()) return false;
    glName_ = 0;
    return makeStorageWithoutPixels();
}

void Texture2D::finishUpload(unsigned int name) const {
    glName_ = name;
    generation_ = Renderer::shared().contextGeneration();
    applyFilter();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!keepPixels_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

bool Texture2D::fillTargetWhenMade(const Color4B& colour) {
    if (!renderTarget_ || nameIsCurrent() || !pixels_.empty()) return false;
    targetFill_ = colour;
    return true;
}

void Texture2D::applyFilter() const {
    if (!glName_) return;
    Renderer::shared().bindTexture(glName_);
    GLint f = linear_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glNearest_ = !linear_;
}

void Texture2D::sampleFor(bool pixelExact) const {
    const bool nearest = pixelExact || !linear_;
    if (!glName_ || glNearest_ == nearest) return;
    Renderer::shared().bindTexture(glName_);
    const GLint f = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glNearest_ = nearest;
}

void Texture2D::setAntiAliasTexParameters() {
    linear_ = true;
    if (Renderer::shared().hasContext()) applyFilter();
}

void Texture2D::setAliasTexParameters() {
    linear_ = false;
    if (Renderer::shared().hasContext()) applyFilter();
}

// ---------------------------------------------------------------------------
// Context loss
// ---------------------------------------------------------------------------

void Texture2D::saveRenderTargetPixels() {
    if (!renderTarget_ || redrawnWhole_ || !nameIsCurrent() || !Renderer::shared().hasContext()) return;
    ScreenCapture::readTexturePixels(glName_, pixelsWide_, pixelsHigh_, pixels_);
}

void Texture2D::forgetGLName() {
    glName_ = 0;
    partialName_ = 0;
}

bool Texture2D::nameIsCurrent() const {
    return glName_ != 0 && generation_ == Renderer::shared().contextGeneration();
}

void Texture2D::deleteGLName() {
    if (nameIsCurrent() && Renderer::shared().hasContext()) {
        GLuint name = glName_;
        Renderer::shared().textureDeleted(name);
        glDeleteTextures(1, &name);
    }
    glName_ = 0;
    if (partialName_ && partialGeneration_ == Renderer::shared().contextGeneration() &&
        Renderer::shared().hasContext()) {
        GLuint name = partialName_;
        Renderer::shared().textureDeleted(name);
        glDeleteTextures(1, &name);
    }
    partialName_ = 0;
}

bool Texture2D::reload() {
    glName_ = 0;
    if (!Renderer::shared().hasContext()) return false;
    // Still decoding: uploaded when its pixels are there, not waited for now.
    if (pending_) return true;
    if (renderTarget_ && (knownTransparent_ || (redrawnWhole_ && pixels_.empty()))) {
        // Still transparent, or drawn whole before it is shown: it gets its
        // storage when drawn into.
        pixels_.clear();
        return true;
    }
    return upload();
}

const std::vector<Texture2D*>& Texture2D::liveTextures() { return registry(); }

size_t Texture2D::residentBytes() {
    size_t total = 0;
    for (const Texture2D* t : registry())
        if (t->nameIsCurrent()) total += static_cast<size_t>(t->pixelsWide_) * t->pixelsHigh_ * 4;
    return total + Renderer::shared().atlasResidentBytes();
}

void Texture2D::setContentScaleFactor(float f) {
    if (f > 0) g_contentScaleFactor = f;
}

float Texture2D::contentScaleFactor() { return g_contentScaleFactor; }

}  // namespace loom
