#include "GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/PrefetchedPictures.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Image.h"

using namespace loom;
using namespace loom::testing;

namespace {

std::string writePicture(const std::string& name, Color4B c) {
    const std::vector<uint8_t> px = flatPixels(c, 16, 16);
    Image img;
    img.initWithRawRGBA(px.data(), 16, 16, false);
    const std::string path = tempPath(name);
    img.saveToPNG(path, true);
    return path;
}

class PrefetchedPicturesTest : public GLTest {};

TEST_F(PrefetchedPicturesTest, HeldPicturesOutliveTheCachesSweepsAndGoWithTheSet) {
    const std::string red = writePicture("soon-red.png", {255, 0, 0, 255});
    const std::string blue = writePicture("soon-blue.png", {0, 0, 255, 255});
    TextureCache& cache = TextureCache::shared();
    {
        PrefetchedPictures soon;
        soon.add(red);
        soon.add(blue);
        soon.add(red);  // asked twice, held once
        soon.add(tempPath("soon-missing.png"));
        EXPECT_EQ(soon.size(), 2u) << "a missing picture is not held";
        ASSERT_TRUE(runFramesUntilLoaded());
        AutoreleasePool::current().drain();
        cache.removeUnusedTextures();  // as after a scene change
        Texture2D* held = cache.textureForKey(red);
        ASSERT_NE(held, nullptr) << "the sweep took a held picture";
        EXPECT_TRUE(held->nameIsCurrent()) << "uploaded ahead of its first use";
        EXPECT_EQ(cache.addImage(red), held) << "asking for it finds the one loaded";
        drawWhole(held);
        EXPECT_TRUE(near(screenPixel(8, 8), {255, 0, 0, 255}));
    }
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey(red), nullptr) << "kept after the set went";
    EXPECT_EQ(cache.textureForKey(blue), nullptr);
}

}  // namespace
