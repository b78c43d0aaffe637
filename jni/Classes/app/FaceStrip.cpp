#include "app/FaceStrip.h"

FaceStrip* FaceStrip::create() {
    FaceStrip* item = new FaceStrip();
    return loom::finishCreate(item, item->init());
}

FaceStrip* FaceStrip::create(const char* name, const char* category, const char* imageId, bool locked) {
    FaceStrip* item = create();
    if (item) item->setFields(name, category, imageId, locked);
    return item;
}

std::string FaceStrip::getInGameImageName() const {
    return "Grid/IngameItems/" + category + "/" + imageId + ".png";
}

std::string FaceStrip::getGridImageName() const { return "Grid/GridItems/" + imageId + ".png"; }
