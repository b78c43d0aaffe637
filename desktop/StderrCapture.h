// StderrCapture: catches what is written to file descriptor 2 (the SDK's JSON
// errors, anything printed with fprintf(stderr)) so the headless runner can
// log it as events. The runner's own messages keep going to the real standard
// error through original().
//
// The pipe is drained on the main thread after each frame, so every line gets
// the frame time of the frame that wrote it; the pipe is enlarged so a frame
// can write a lot before a writer would block.
#pragma once

#include <functional>
#include <string>

namespace silkora::desktop {

class StderrCapture {
public:
    StderrCapture() = default;
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Redirects fd 2 into a pipe; false when the pipe cannot be made (stderr
    // is then left alone).
    bool start();
    // Restores fd 2, handing on whatever is still in the pipe.
    void stop();
    bool active() const { return readFd_ >= 0; }

    // Calls onLine for every complete line written so far. A partial line
    // waits for its end, unless final is set.
    void drain(const std::function<void(const std::string&)>& onLine, bool final = false);

    // Writes to the real standard error (also when not capturing).
    void writeOriginal(const std::string& text) const;

private:
    int savedFd_ = -1;
    int readFd_ = -1;
    std::string pending_;
};

}  // namespace silkora::desktop
