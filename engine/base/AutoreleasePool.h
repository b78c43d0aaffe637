// AutoreleasePool: owns the references handed over by Ref::autorelease()
// and drops them when drained. The director drains the pool at the end of
// every frame; tests may drain it by hand.
#pragma once

#include <vector>

namespace loom {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every object added so far. Objects autoreleased while
    // draining (by destructors) are released in the same call.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace loom
