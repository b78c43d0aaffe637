// Particle files: any text as a property list, then a system built from it
// and run for a second. Whatever the numbers say, the system stays within
// its particle bound, and nothing it computes is undefined (the sanitised
// build checks every float-to-int conversion).
#include "FuzzSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/ParticlePlist.h"
#include "engine/scene/ParticleSystem.h"

#include <cstdlib>
#include <string>

namespace {

class FuzzedParticles : public loom::ParticleSystem {
public:
    FuzzedParticles() = default;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    silkora::fuzz::quietLog();
    loom::ParticlePlist plist;
    if (!plist.loadString(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    // Textures need a GL context; the numbers are what is fuzzed here.
    if (plist.has("textureFileName") || plist.has("textureImageData")) return 0;
    auto* system = new FuzzedParticles();
    if (system->initWithPlist(plist, "")) {
        for (int frame = 0; frame < 60; ++frame) system->update(1.0f / 60);
        if (system->getParticleCount() > loom::ParticleSystem::kMaxParticles) std::abort();
        if (system->getTotalParticles() > loom::ParticleSystem::kMaxParticles) std::abort();
    }
    system->release();
    loom::AutoreleasePool::current().drain();
    return 0;
}
