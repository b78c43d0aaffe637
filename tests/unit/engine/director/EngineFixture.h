// A director with no drawing, a 768 x 1024 window and a clean slate for
// every test; frames are stepped by hand and touches arrive as the platform
// sends them (pixels, origin top left).
#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"

#include <gtest/gtest.h>

namespace loom::testing {

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        director = Director::sharedDirector();
        director->reset();
        director->setDrawingEnabled(false);
        view = GLView::sharedOpenGLView();
        view->setFrameSize(768, 1024);
        director->setOpenGLView(view);
        director->setContentScaleFactor(1);
    }

    void TearDown() override {
        view->cancelAllTouches();
        director->reset();
        AutoreleasePool::current().drain();
    }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) director->mainLoop(dt);
    }

    // Window points (origin bottom left) to the platform's pixels.
    void down(float x, float y, int id = 1) { send(&GLView::handleTouchesBegin, x, y, id); }
    void move(float x, float y, int id = 1) { send(&GLView::handleTouchesMove, x, y, id); }
    void up(float x, float y, int id = 1) { send(&GLView::handleTouchesEnd, x, y, id); }
    void tap(float x, float y, int id = 1) {
        down(x, y, id);
        up(x, y, id);
    }

    Director* director = nullptr;
    GLView* view = nullptr;

private:
    void send(void (GLView::*fn)(int, const int[], const float[], const float[]), float x, float y, int id) {
        const int ids[] = {id};
        const float xs[] = {x};
        const float ys[] = {view->getFrameSize().height - y};
        (view->*fn)(1, ids, xs, ys);
    }
};

}  // namespace loom::testing
