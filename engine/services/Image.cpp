#include "engine/services/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace loom {

namespace {

void initCodecsOnce() {
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_TIF);
        done = true;
    }
}

}  // namespace

Image::Format Image::detectFormat(const uint8_t* b, size_t n) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 8 && std::memcmp(b, png, 8) == 0) return Format::Png;
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::Jpeg;
    if (n >= 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) ||
                   (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42)))
        return Format::Tiff;
    return Format::Unknown;
}

bool Image::fail(const std::string& why) {
    pixels_.clear();
    width_ = height_ = 0;
    error_ = why;
    return false;
}

bool Image::initWithFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!initWithData(bytes.data(), bytes.size())) {
        error_ = path + ": " + error_;
        return false;
    }
    return true;
}

bool Image::initWithData(const uint8_t* bytes, size_t length) {
    format_ = detectFormat(bytes, length);
    if (format_ == Format::Unknown) return fail("not a PNG, JPEG or TIFF picture");
    initCodecsOnce();

    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
    if (!rw) return fail(SDL_GetError());

    // Read the header's size before decoding whole pixels where the codec
    // lets us; SDL_image decodes in one go, so check right after.
    SDL_Surface* surface = nullptr;
    switch (format_) {
        case Format::Png: surface = IMG_LoadPNG_RW(rw); break;
        case Format::Jpeg: surface = IMG_LoadJPG_RW(rw); break;
        case Format::Tiff: surface = IMG_LoadTIF_RW(rw); break;
        default: break;
    }
    SDL_RWclose(rw);
    if (!surface) return fail(std::string("cannot decode: ") + IMG_GetError());

    if (surface->w <= 0 || surface->h <= 0 || surface->w > maxDimension() || surface->h > maxDimension()) {
        int w = surface->w, h = surface->h;
        SDL_FreeSurface(surface);
        return fail("picture too large (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    }

    hasAlpha_ = surface->format->Amask != 0 || surface->format->palette != nullptr ||
                SDL_GetColorKey(surface, nullptr) == 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return fail(std::string("cannot convert pixels: ") + SDL_GetError());

    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&pixels_[static_cast<size_t>(y) * width_ * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width_) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiplied_ = false;
    error_.clear();
    return true;
}

bool Image::initWithRawRGBA(const uint8_t* pixels, int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0 || width > maxDimension() || height > maxDimension())
        return fail("bad picture size");
    width_ = width;
    height_ = height;
    pixels_.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    hasAlpha_ = true;
    premultiplied_ = premultiplied;
    format_ = Format::Unknown;
    error_.clear();
    return true;
}

void Image::premultiplyAlpha() {
    if (premultiplied_) return;
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        if (a == 255) continue;
        pixels_[i] = static_cast<uint8_t>((pixels_[i] * a + 127) / 255);
        pixels_[i + 1] = static_cast<uint8_t>((pixels_[i + 1] * a + 127) / 255);
        pixels_[i + 2] = static_cast<uint8_t>((pixels_[i + 2] * a + 127) / 255);
    }
    premultiplied_ = true;
}

void Image::flipVertically() {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[y * row];
        uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool Image::saveToPNG(const std::string& path, bool withAlpha) const {
    if (pixels_.empty()) return false;
    initCodecsOnce();
    const int channels = withAlpha ? 4 : 3;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
        0, width_, height_, channels * 8, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!out) return false;
    SDL_LockSurface(out);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* src = &pixels_[static_cast<size_t>(y) * width_ * 4];
        uint8_t* dst = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch;
        for (int x = 0; x < width_; ++x, src += 4, dst += channels) {
            uint8_t r = src[0], g = src[1], b = src[2], a = src[3];
            if (withAlpha && premultiplied_ && a != 0 && a != 255) {
                r = static_cast<uint8_t>(std::min(255u, (r * 255u + a / 2) / a));
                g = static_cast<uint8_t>(std::min(255u, (g * 255u + a / 2) / a));
                b = static_cast<uint8_t>(std::min(255u, (b * 255u + a / 2) / a));
            }
            dst[0] = r;
            dst[1] = g;
            dst[2] = b;
            if (withAlpha) dst[3] = a;
        }
    }
    SDL_UnlockSurface(out);
    int rc = IMG_SavePNG(out, path.c_str());
    SDL_FreeSurface(out);
    return rc == 0;
}

}  // namespace loom
