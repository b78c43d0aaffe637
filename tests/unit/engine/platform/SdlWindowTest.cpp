// The desktop window's input mapping (synthetic SDL events, no window
// needed) and, when a display is there (the xvfb registration in
// tests/unit/engine/platform/tests.cmake), a real window with a GLES2 context.
#include "tests/unit/engine/render/GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/KeypadDelegate.h"
#include "engine/director/KeypadDispatcher.h"
#include "engine/director/TouchDelegate.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/ScreenCapture.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace loom;
using namespace loom::testing;

namespace {

struct Recorder : TouchDelegate, KeypadDelegate {
    std::vector<std::string> log;
    std::string at(const char* what, Touch* t) {
        char b[64];
        std::snprintf(b, sizeof b, "%s %.0f,%.0f", what, t->getLocation().x, t->getLocation().y);
        return b;
    }
    bool touchBegan(Touch* t) override { log.push_back(at("began", t)); return true; }
    void touchMoved(Touch* t) override { log.push_back(at("moved", t)); }
    void touchEnded(Touch* t) override { log.push_back(at("ended", t)); }
    void touchCancelled(Touch* t) override { log.push_back(at("cancelled", t)); }
    void keyBackClicked() override { log.push_back("back"); }
    void keyMenuClicked() override { log.push_back("menu"); }
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        GLView::sharedOpenGLView()->setFrameSize(600, 800);
        Director::sharedDirector()->touchDispatcher()->addTargetedDelegate(&rec, 0, true);
        Director::sharedDirector()->keypadDispatcher()->addDelegate(&rec);
        input.setScale(2, 2);  // a 300 x 400 window showing the 600 x 800 frame
        input.setCallbacks({[this] { rec.log.push_back("minimized"); }, [this] { rec.log.push_back("restored"); },
                            [this] { rec.log.push_back("close"); }});
    }
    void TearDown() override {
        Director::sharedDirector()->touchDispatcher()->removeDelegate(&rec);
        Director::sharedDirector()->keypadDispatcher()->removeDelegate(&rec);
        GLView::sharedOpenGLView()->cancelAllTouches();
        AutoreleasePool::current().drain();
    }
    std::vector<std::string> play(const std::vector<SDL_Event>& events) {
        rec.log.clear();
        for (const SDL_Event& e : events) input.handleEvent(e);
        return rec.log;
    }
    Recorder rec;
    SdlInput input;
};

TEST_F(SdlInputTest, MouseIsOneFingerInFramePoints) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    } cases[] = {
        // Window (150, 100) from the top left is frame pixel (300, 200): point (300, 600).
        {"press, drag, release",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 150, 100), mouseMotion(160, 120), mouseButton(SDL_MOUSEBUTTONUP, 170, 400)},
         {"began 300,600", "moved 320,560", "ended 340,0"}},
        {"moving without a button does nothing", {mouseMotion(10, 10)}, {}},
        {"other buttons are no finger",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT)},
         {}},
        {"a second press while down is ignored",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), mouseButton(SDL_MOUSEBUTTONUP, 0, 0)},
         {"began 0,800", "ended 0,800"}},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.events), c.expected) << c.name;
}

TEST_F(SdlInputTest, KeysAndWindowEvents) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    } cases[] = {
        {"escape, backspace and the back key", {key(SDLK_ESCAPE), key(SDLK_BACKSPACE), key(SDLK_AC_BACK)},
         {"back", "back", "back"}},
        {"held keys repeat nothing", {key(SDLK_ESCAPE, true)}, {}},
        {"other keys", {key(SDLK_a), key(SDLK_RETURN)}, {}},
        {"minimise and restore once each",
         {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
          windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
         {"minimized", "restored"}},
        {"minimising with the finger down cancels it",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 150, 100), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
          windowEvent(SDL_WINDOWEVENT_RESTORED), mouseButton(SDL_MOUSEBUTTONUP, 150, 100)},
         {"began 300,600", "cancelled 300,600", "minimized", "restored"}},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.events), c.expected) << c.name;

    rec.log.clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input.handleEvent(windowEvent(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_FALSE(input.handleEvent(quit));
    EXPECT_EQ(rec.log, std::vector<std::string>{"close"}) << "closing asks once";
}

// Needs a display: runs under xvfb-run through its own ctest registration.
TEST(SdlWindowTest, OpensAGles2WindowThatDrawsAndTakesTheMouse) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    GLView::sharedOpenGLView()->setFrameSize(600, 800);
    SdlWindow win;
    ASSERT_TRUE(win.create(600, 800)) << win.lastError();
    EXPECT_LE(win.windowHeight(), 800);
    EXPECT_TRUE(Renderer::shared().hasContext());

    Renderer& r = Renderer::shared();
    r.beginFrame();
    r.clear({0, 0, 0, 1});
    r.drawColorQuad(rectQuad(0, 0, 300, 800, {255, 0, 0, 255}), BlendFunc::premultiplied());
    r.endFrame();
    // The frame is drawn, and captured, at its own size whatever the window's.
    std::vector<uint8_t> frame;
    int fw = 0, fh = 0;
    ASSERT_TRUE(ScreenCapture::readFramePixels(frame, fw, fh));
    EXPECT_EQ(fw, 600);
    EXPECT_EQ(fh, 800);
    EXPECT_TRUE(near(screenPixel(100, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(near(screenPixel(500, 50), {0, 0, 0, 255}));

    // Shown in the window scaled: its left half red.
    win.present();
    uint8_t left[4] = {}, right[4] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(win.windowWidth() / 6, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left);
    glReadPixels(win.windowWidth() * 5 / 6, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right);
    glBindFramebuffer(GL_FRAMEBUFFER, r.defaultFramebuffer());
    EXPECT_TRUE(near({left[0], left[1], left[2], 255}, {255, 0, 0, 255}));
    EXPECT_TRUE(near({right[0], right[1], right[2], 255}, {0, 0, 0, 255}));
    win.swapBuffers();

    Recorder rec;
    Director::sharedDirector()->touchDispatcher()->addTargetedDelegate(&rec, 0, true);
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, win.windowWidth() / 2, 0);
    down.button.windowID = SDL_GetWindowID(win.handle());
    SDL_PushEvent(&down);
    SDL_Event up = mouseButton(SDL_MOUSEBUTTONUP, win.windowWidth() / 2, 0);
    up.button.windowID = down.button.windowID;
    SDL_PushEvent(&up);
    EXPECT_TRUE(win.pollEvents());
    Director::sharedDirector()->touchDispatcher()->removeDelegate(&rec);
    ASSERT_EQ(rec.log.size(), 2u);
    // The middle of the window's top edge is the middle of the frame's top.
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(rec.log[0].c_str(), "began %f,%f", &x, &y), 2) << rec.log[0];
    EXPECT_NEAR(x, 300, 2);
    EXPECT_NEAR(y, 800, 2);

    win.destroy();
    EXPECT_FALSE(Renderer::shared().hasContext());
    AutoreleasePool::current().drain();
}

}  // namespace
