#include "engine/base/Array.h"

#include <algorithm>

namespace loom {

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::createWithCapacity(std::size_t capacity) {
    Array* a = create();
    a->objects_.reserve(capacity);
    return a;
}

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(std::size_t index) const {
    return index < objects_.size() ? objects_[index] : nullptr;
}

Ref* Array::lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }

std::size_t Array::indexOfObject(const Ref* object) const {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? npos : static_cast<std::size_t>(it - objects_.begin());
}

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    objects_.push_back(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object) return;
    object->retain();
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(std::min(index, objects_.size())), object);
}

void Array::removeObject(Ref* object) {
    const std::size_t i = indexOfObject(object);
    if (i != npos) removeObjectAtIndex(i);
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= objects_.size()) return;
    Ref* o = objects_[index];
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    o->release();
}

void Array::removeLastObject() {
    if (!objects_.empty()) removeObjectAtIndex(objects_.size() - 1);
}

void Array::removeAllObjects() {
    // Releasing may run destructors that look at this array: empty it first.
    std::vector<Ref*> old;
    old.swap(objects_);
    for (Ref* o : old) o->release();
}

void Array::replaceObjectAtIndex(std::size_t index, Ref* object) {
    if (index >= objects_.size() || !object) return;
    object->retain();
    Ref* old = objects_[index];
    objects_[index] = object;
    old->release();
}

Ref* Array::copyWithZone(void*) {
    auto* a = new Array();
    for (Ref* o : objects_) a->addObject(o);
    return a;
}

}  // namespace loom
