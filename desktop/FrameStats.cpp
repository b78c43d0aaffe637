#include "desktop/FrameStats.h"

#include <GLES2/gl2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "desktop/ShadeListing.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace silkora::desktop {

FrameStats::~FrameStats() {
    if (file_) std::fclose(file_);
}

bool FrameStats::openFromEnvironment(std::string& error) {
    const char* path = std::getenv("SILKORA_FRAME_STATS");
    if (!path || !*path) return false;
    file_ = std::fopen(path, "w");
    if (!file_) {
        error = std::string("cannot write frame stats '") + path + "': " + std::strerror(errno);
        return false;
    }
    const char* shades = std::getenv("SILKORA_FRAME_SHADES");
    shades_ = shades && *shades && std::strcmp(shades, "0") != 0;
    return true;
}

void FrameStats::start() { last_ = Clock::now(); }

void FrameStats::frameDone(const std::string& layerClass, bool inTransition, int step) {
    if (!file_) return;
    const Clock::time_point submitted = Clock::now();
    glFinish();
    const Clock::time_point finished = Clock::now();
    const double cpu = std::chrono::duration<double, std::milli>(submitted - last_).count();
    const double wall = std::chrono::duration<double, std::milli>(finished - last_).count();
    std::fprintf(file_,
                 "{\"frame\":%ld,\"scene\":\"%s\",\"transition\":%s,\"step\":%d,\"cpuMs\":%.4f,\"wallMs\":%.4f,"
                 "\"drawCalls\":%d,\"overdraw\":%.3f,\"textureBytes\":%zu,\"moves\":%d,\"line\":%d",
                 frame_++, layerClass.c_str(), inTransition ? "true" : "false", step, cpu, wall,
                 loom::Renderer::shared().drawCallsLastFrame(), loom::Renderer::shared().overdrawLastFrame(),
                 loom::Texture2D::residentBytes(), moves_, line_);
    if (shades_) {
        loom::Director* d = loom::Director::sharedDirector();
        std::fprintf(file_, ",\"shadedBy\":%s",
                     ShadeListing::of(d->runningScene(), d->notificationNode()).toString().c_str());
    }
    std::fputs("}\n", file_);
    moves_ = 0;
    last_ = Clock::now();
}

}  // namespace silkora::desktop
