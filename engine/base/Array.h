// Array: an ordered list of Ref objects, each retained while it is held.
//
//     Array* items = Array::create();
//     items->addObject(item);            // retained
//     for (Ref* o : *items) ...
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <vector>

namespace loom {

class Array : public Ref {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);
    ~Array() override;

    std::size_t count() const { return objects_.size(); }
    bool empty() const { return objects_.empty(); }
    // nullptr when the index is out of range.
    Ref* objectAtIndex(std::size_t index) const;
    Ref* lastObject() const;
    std::size_t indexOfObject(const Ref* object) const;  // npos when absent
    bool containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

    void addObject(Ref* object);  // null is ignored
    void insertObject(Ref* object, std::size_t index);
    void removeObject(Ref* object);  // the first occurrence
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();
    void removeAllObjects();
    void replaceObjectAtIndex(std::size_t index, Ref* object);

    Ref* copyWithZone(void* zone) override;  // a new array holding the same objects

    std::vector<Ref*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return objects_.end(); }

private:
    Array() = default;
    std::vector<Ref*> objects_;
};

}  // namespace loom
