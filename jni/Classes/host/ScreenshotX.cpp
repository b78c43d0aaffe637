/*
 * Forwards only the name; width and height are accepted but unused.
 */
#include "host/ScreenshotX.h"

#include "host/AdsHandlerJNI.h"

void ScreenshotX::saveScreenshotToGallery(const char* name, int width, int height) {
    (void)width;
    (void)height;
    saveScreenshotToGalleryJNI(name);
}
