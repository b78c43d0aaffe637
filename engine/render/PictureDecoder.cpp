#include "engine/render/PictureDecoder.h"

namespace loom {

PictureDecoder& PictureDecoder::shared() {
    static PictureDecoder decoder;
    return decoder;
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

namespace {

// Only the thread that holds a job before it is marked done touches its
// picture and bytes.
bool decode(PictureDecodeJob& job) {
    bool ok = job.image.initWithData(job.bytes.data(), job.bytes.size());
    if (ok && job.premultiply) job.image.premultiplyAlpha();
    std::vector<uint8_t>().swap(job.bytes);
    if (ok && job.afterDecode) ok = job.afterDecode(job);
    if (ok) {
        // Looked at here, so the thread that takes the picture need not.
        const uint8_t* p = job.image.data();
        const size_t n = job.image.dataLength();
        job.opaque = true;
        for (size_t i = 3; i < n && job.opaque; i += 4) job.opaque = p[i] == 255;
        const int w = job.image.width(), h = job.image.height();
        job.interior = job.opaque ? PixelRect{0, 0, w, h} : PixelRect::opaqueInterior(p, w, h);
    }
    return ok;
}

}  // namespace

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(const std::string& path, std::vector<uint8_t> bytes) {
    auto job = std::make_shared<Job>();
    job->path = path;
    job->bytes = std::move(bytes);
    submit(job);
    return job;
}

void PictureDecoder::submit(const std::shared_ptr<Job>& job) {
    // A build without threads (the browser's, LOOM_PICTURE_WORKERS=0 from
    // the build) does the job when it is handed in.
    constexpr bool kOnWorkers = LOOM_PICTURE_WORKERS != 0;
    if (!kOnWorkers) {
        job->ok = decode(*job);
        job->done = true;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
        if (idle_ < queue_.size() && workers_.size() < maxWorkers())
            workers_.emplace_back([this] { run(); });
    }
    changed_.notify_all();
}

bool PictureDecoder::isDone(const Job& job) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return job.done;
}

void PictureDecoder::wait(const Job& job) const {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&job] { return job.done; });
}

void PictureDecoder::run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ++idle_;
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            --idle_;
            if (stopping_) return;
            job = queue_.front();
            queue_.pop_front();
        }
        const bool ok = decode(*job);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job->ok = ok;
            job->done = true;
        }
        changed_.notify_all();
    }
}

}  // namespace loom
