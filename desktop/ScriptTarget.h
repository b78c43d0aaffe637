// ScriptTarget: what the script player drives. The headless runner is the
// real one; the interface keeps the player's timing rules in one place.
#pragma once

#include <string>
#include <vector>

namespace silkora::desktop {

class ScriptTarget {
public:
    enum class Touch { Down, Move, Up };

    virtual ~ScriptTarget() = default;

    virtual double windowWidth() const = 0;   // points (= frame pixels)
    virtual double windowHeight() const = 0;

    // The script line whose command runs next (the frames it runs count in it).
    virtual void commandStarts(int line) { (void)line; }
    // Runs n frames of 1/60 s; stops early once the run is over.
    virtual void runFrames(int n) = 0;
    // The app has ended itself.
    virtual bool ended() const = 0;
    // The run was told to stop from outside (a signal).
    virtual bool interrupted() const { return false; }

    // A touch of one finger (0, 1, ...) in window points, origin bottom left.
    virtual void touch(Touch phase, double x, double y, int finger) = 0;
    virtual void key(const std::string& name) = 0;  // "back" or "menu"
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void surfaceLost() = 0;
    virtual void advanceClock(double seconds) = 0;

    // A host callback by short name; false with a reason for an unknown
    // name or arguments that do not fit it.
    virtual bool deliverHost(const std::string& name, const std::vector<std::string>& args,
                             std::string& error) = 0;

    virtual bool shot(const std::string& name, std::string& error) = 0;
    virtual bool dump(const std::string& file, std::string& error) = 0;
    // Class name of the running scene's layer ("" when none).
    virtual std::string runningLayerClass() const = 0;
    // Where the shown, enabled button with this picture (below Images/) or
    // this text is, in window points; false when there is none.
    virtual bool findButton(const std::string& name, double& x, double& y) const = 0;
};

}  // namespace silkora::desktop
