// PrefetchedPictures: pictures a scene will likely show soon (a panel it may
// open, the scenes it may lead to), loaded in the background now: decoded
// on the picture workers and uploaded within the frames' budget
// (TextureCache::addImageAsync), and held here so that the cache keeps them
// until this set goes. When they are then asked for, they are there, and
// the frame that builds what shows them neither decodes nor uploads them.
//
//     PrefetchedPictures soon;
//     soon.add("DailyBonus/StatusBoard/background.png");
#pragma once

#include <string>
#include <vector>

namespace loom {

class Texture2D;

class PrefetchedPictures {
public:
    PrefetchedPictures() = default;
    ~PrefetchedPictures();
    PrefetchedPictures(const PrefetchedPictures&) = delete;
    PrefetchedPictures& operator=(const PrefetchedPictures&) = delete;

    // Starts loading the picture (a path below the resources, as Sprite
    // takes it) unless it is held already; a missing or bad one is logged
    // by the cache and not held.
    void add(const std::string& path);
    // Lets go of every picture (the cache drops those nothing else shows).
    void clear();
    size_t size() const { return held_.size(); }

private:
    std::vector<Texture2D*> held_;  // retained
};

}  // namespace loom
