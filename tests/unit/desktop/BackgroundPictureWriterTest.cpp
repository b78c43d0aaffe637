// Gallery saves read the frame at once and write it from the writer's own
// thread: the file holds the frame as it was when saveFrame was called, even
// when the screen was drawn over before the file was written.
#include <gtest/gtest.h>

#include "desktop/BackgroundPictureWriter.h"
#include "desktop/Folders.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/services/Image.h"

#include <string>
#include <vector>

using namespace silkora::desktop;

namespace {

void fillScreen(float r, float g, float b) {
    loom::Renderer& renderer = loom::Renderer::shared();
    renderer.beginFrame();
    renderer.clear({r, g, b, 1});
    renderer.endFrame();
}

TEST(BackgroundPictureWriter, WritesTheFrameAsItWasWhenAsked) {
    loom::HeadlessGLContext gl;
    ASSERT_TRUE(gl.create(32, 16)) << gl.lastError();
    const std::string dir = makeTempFolder("silkora-writer-");
    ASSERT_FALSE(dir.empty());
    struct Case {
        const char* name;
        std::string path;
        bool written;
    } cases[] = {
        {"into a folder", dir + "/red.png", true},
        {"into a folder that is not there", dir + "/missing/red.png", false},
    };
    BackgroundPictureWriter writer;
    for (const Case& c : cases) {
        fillScreen(1, 0, 0);
        std::string error;
        ASSERT_TRUE(writer.saveFrame(c.path, error)) << c.name << ": " << error;
        fillScreen(0, 0, 1);  // drawn over before the file is written
        writer.finish();
        const std::vector<std::string> failures = writer.takeFailures();
        EXPECT_EQ(failures.empty(), c.written) << c.name;
        loom::Image saved;
        ASSERT_EQ(saved.initWithFile(c.path), c.written) << c.name;
        if (!c.written) continue;
        ASSERT_EQ(saved.width(), 32);
        ASSERT_EQ(saved.height(), 16);
        const uint8_t* p = saved.data() + (5 * 32 + 7) * 4;
        EXPECT_EQ(std::vector<int>(p, p + 3), (std::vector<int>{255, 0, 0})) << c.name;
    }
    gl.destroy();
    std::string error;
    EXPECT_FALSE(writer.saveFrame(dir + "/none.png", error)) << "no context, no frame to read";
    EXPECT_FALSE(error.empty());
    removeTree(dir);
}

}  // namespace
