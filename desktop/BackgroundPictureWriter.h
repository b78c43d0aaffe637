// BackgroundPictureWriter: saves the frame on screen as a PNG file without
// holding up the frame. The GL thread only reads the pixels; a worker
// thread of the writer's own turns them the right way up, encodes and
// writes them, in the order handed in. Files still being written when the writer goes are finished first.
//
//     BackgroundPictureWriter writer;
//     writer.saveFrame("/home/x/Pictures/silkora.png", error);  // after a frame is drawn
//     for (const std::string& path : writer.takeFailures()) ...  // on the GL thread, later
#pragma once

#include "engine/services/Image.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace silkora::desktop {

class BackgroundPictureWriter {
public:
    BackgroundPictureWriter() = default;
    ~BackgroundPictureWriter();
    BackgroundPictureWriter(const BackgroundPictureWriter&) = delete;
    BackgroundPictureWriter& operator=(const BackgroundPictureWriter&) = delete;

    // Reads the frame now (GL thread) and hands it to the worker; false, with
    // a reason, when there is no frame to read.
    bool saveFrame(const std::string& path, std::string& error);
    // Waits until every file handed in is written (or failed).
    void finish();
    // The paths that could not be written since the last call.
    std::vector<std::string> takeFailures();

private:
    struct Job {
        std::string path;
        std::vector<uint8_t> rows;  // as GL reads them, bottom row first
        int width = 0, height = 0;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::string> failures_;
    bool busy_ = false;
    bool quit_ = false;
    std::thread thread_;  // started with the first job
};

}  // namespace silkora::desktop
