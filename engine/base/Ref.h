// Ref: the reference-counted base of every engine and game object.
//
// An object starts with one reference owned by its creator. autorelease()
// hands that reference to the current AutoreleasePool, which drops it at the
// end of the frame unless someone retained the object meanwhile:
//
//     Sprite* s = Sprite::create("bg.png");   // autoreleased
//     layer->addChild(s);                      // the layer now holds it
#pragma once

#include <cstdint>

namespace loom {

class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int referenceCount() const { return refCount_; }

    // Copy hook for objects that can be duplicated (actions, mostly). The
    // zone argument is unused and kept for the familiar signature.
    virtual Ref* copyWithZone(void* zone);

protected:
    Ref();

private:
    unsigned int refCount_ = 1;
};

// Retains the new value before releasing the old one, so assigning an object
// to itself is safe.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// The end of a static create(): an object whose initialisation failed is
// released (which deletes it) and nullptr comes back; otherwise the object
// comes back autoreleased.
//
//     Sprite* s = new Sprite();
//     return finishCreate(s, s->initWithFile(path));
template <typename T>
T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <typename T>
void releaseAndClear(T*& slot) {
    if (slot) slot->release();
    slot = nullptr;
}

}  // namespace loom
