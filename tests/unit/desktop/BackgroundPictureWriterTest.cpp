// Gallery saves read the frame at once and write it from the writer's own
// thread: the file holds the frame as it was when saveFrame was called, even
// when the screen was drawn over before the file was written.
#include <gtest/gtest.h>

#include "desktop/BackgroundPictureWriter.h"
#include "desktop/Folders.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/services/Image.h"

#include <GLES2/gl2.h>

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

// The upper half of the screen (GL counts rows from the bottom) in green.
void greenTopHalf(int w, int h) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, h / 2, w, h - h / 2);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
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
        greenTopHalf(32, 16);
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
        // The file's first row is the screen's top one.
        const uint8_t* top = saved.data() + (2 * 32 + 7) * 4;
        const uint8_t* bottom = saved.data() + (13 * 32 + 7) * 4;
        EXPECT_EQ(std::vector<int>(top, top + 3), (std::vector<int>{0, 255, 0})) << c.name;
        EXPECT_EQ(std::vector<int>(bottom, bottom + 3), (std::vector<int>{255, 0, 0})) << c.name;
    }
    gl.destroy();
    std::string error;
    EXPECT_FALSE(writer.saveFrame(dir + "/none.png", error)) << "no context, no frame to read";
    EXPECT_FALSE(error.empty());
    removeTree(dir);
}

}  // namespace
