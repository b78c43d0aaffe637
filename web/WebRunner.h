// WebRunner: the game in a browser tab. It makes the WebGL context, points
// the engine at the packaged assets and the persisted writable folder,
// launches the game through the renderer's first init and then draws one
// frame per browser animation frame (emscripten_set_main_loop, no blocking
// loop). The page being hidden sends the app to the background; a lost
// WebGL context pauses drawing until the browser restores it, when the
// renderer's second init brings graphics back.
//
// The frame follows the window (WebFrame): every frame the window's size and
// pixel ratio are read, and when they change the stage, the drawing buffer,
// the GL viewport, the director's frame and the touch mapping follow. Scenes
// laid out before a change keep their layout and are drawn centred in the
// new frame; the next scenes lay out for it. The app never ends itself in a
// tab: Escape and the browser's back act as the back key of the screens
// that have a back button, and do nothing elsewhere.
//
// What the page may read, `window.silkoraState`: the running scene's class
// name, the treatment's step (`mode`), the frames drawn, the page time of
// the first drawn frame, and `frame` (the frame, buffer and stage sizes).
//
//     static WebRunner runner(options);
//     return runner.start();       // returns at once; frames follow
#pragma once

#include <memory>
#include <string>

#include "web/LateMusic.h"
#include "web/WebCanvas.h"
#include "web/WebHost.h"
#include "web/WebInput.h"

namespace loom {
class Node;
}

namespace silkora::web {

class WebRunner {
public:
    struct Options {
        int width = 0;   // a frame chosen by the page; 0: the window's
        int height = 0;
        std::string resourceRoot = "/game";    // holds Images/
        std::string writable = "/persist";     // IndexedDB-backed
    };

    explicit WebRunner(Options options);
    // 0 when the game runs, 3 when no WebGL context could be had.
    int start();

    // One browser frame.
    void frame();
    void background();
    void foreground();
    void contextLost();
    void contextRestored();
    // Copies the render textures' pixels to memory (before a context loss
    // that can be seen coming).
    static void saveRenderTextures();
    // The browser's back button: the game's back key, as Escape.
    void back();

private:
    void noticeSceneChange();
    void noticeMode();
    // Reads the window; applies a changed layout. True when it changed.
    bool measure();
    void applyFrame();
    void placeScenes();
    void ended();

    Options options_;
    WebFrame frame_;
    WebCanvas canvas_;
    WebHost host_;
    WebInput input_;
    std::unique_ptr<LateMusic> lateMusic_;
    double lastTime_ = 0;
    long frames_ = 0;
    bool background_ = false;
    bool contextLost_ = false;
    bool ended_ = false;
    int persistCountdown_ = 0;
    bool launched_ = false;
    int lastMode_ = -1;
    loom::Node* lastScene_ = nullptr;  // retained, so its address is not reused
};

}  // namespace silkora::web
