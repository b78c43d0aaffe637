// RendererEntry: what the renderer's surface initialisation does, shared by
// the Android natives and the desktop runners.
//
//     RendererEntry::surfaceCreated(w, h);   // each time a GL surface is made
//
// The first call sets the frame size, creates the one GameApp and launches
// it. Every later call means the GL context was recreated: it reloads
// graphics (primitives, state cache, shaders, textures), posts
// "event_come_to_foreground" and resets the GL defaults; the scene and the
// game state are left alone.
#pragma once

class GameApp;

class RendererEntry {
public:
    static void surfaceCreated(int width, int height);
    // The application once launched, else nullptr.
    static GameApp* application();
};
