#include "desktop/BackgroundPictureWriter.h"

#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/Image.h"

namespace silkora::desktop {

BackgroundPictureWriter::~BackgroundPictureWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool BackgroundPictureWriter::saveFrame(const std::string& path, std::string& error) {
    if (!loom::Renderer::shared().hasContext()) {
        error = "no GL context to capture";
        return false;
    }
    Job job;
    job.path = path;
    if (!loom::ScreenCapture::readFrameRows(job.rows, job.width, job.height) || job.width <= 0 ||
        job.height <= 0) {
        error = "cannot read the frame";
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
    return true;
}

void BackgroundPictureWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // quitting, nothing left to write
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        // The screen holds premultiplied colour, like every texture here.
        loom::Image picture;
        bool ok = picture.initWithRawRGBA(job.rows.data(), job.width, job.height, true);
        std::vector<uint8_t>().swap(job.rows);
        if (ok) {
            picture.flipVertically();
            ok = picture.saveToPNG(job.path, false);
        }
        lock.lock();
        busy_ = false;
        if (!ok) failures_.push_back(job.path);
        wake_.notify_all();
    }
}

void BackgroundPictureWriter::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::vector<std::string> BackgroundPictureWriter::takeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.swap(failures_);
    return out;
}

}  // namespace silkora::desktop
