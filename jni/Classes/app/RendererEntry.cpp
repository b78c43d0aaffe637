#include "app/RendererEntry.h"

#include "app/GameApp.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

namespace {
GameApp* gApp = nullptr;  // created once, never deleted
}

void RendererEntry::surfaceCreated(int width, int height) {
    loom::Director* director = loom::Director::sharedDirector();
    if (director->openGLView()) {
        loom::Renderer::shared().resetAfterContextChange();
        loom::Renderer::shared().invalidateStateCache();
        loom::ShaderCache::shared().reloadDefaultShaders();
        loom::TextureCache::shared().reloadAllTextures();
        loom::NotificationCenter::shared().postNotification("event_come_to_foreground");
        director->setGLDefaultValues();
        return;
    }
    loom::GLView::sharedOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    gApp = new GameApp();
    gApp->run();
}

GameApp* RendererEntry::application() { return gApp; }
