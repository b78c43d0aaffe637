// ScreenshotX: Saving the current frame to the gallery; the host captures the screen itself.
// Static operations only; each forwards to its exported ...JNI function.
#pragma once

#include "engine/base/Ref.h"

class ScreenshotX : public loom::Ref {
public:
    static void saveScreenshotToGallery(const char* name, int width, int height);
};
