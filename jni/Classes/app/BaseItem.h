// BaseItem: a strip the player can pick in the back and face treatments.
// The lock flag is its only state; the daily bonus clears it.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class BaseItem : public loom::Ref {
public:
    virtual bool init();
    // The strip as laid on the client, and its picture in the picker.
    virtual std::string getInGameImageName() const;
    virtual std::string getGridImageName() const;

    std::string itemName;  // "<category>_<imageId>", e.g. "BackStrip_3"
    std::string category;  // "BackStrip" or "FaceStrip"
    std::string imageId;   // "1" ... "6"
    bool locked = false;

protected:
    BaseItem() = default;
    void setFields(const char* name, const char* categoryName, const char* image, bool isLocked);
};
