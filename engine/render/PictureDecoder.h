// PictureDecoder: decodes pictures on a few worker threads, so that a scene's
// large pictures do not hold up the frame that asks for them.
//
// submit() hands over a file's bytes and returns a job at once; the worker
// decodes it with loom::Image and premultiplies it. A job is finished with
// wait() (blocks until the worker is done with it; the caller then owns the
// result) or looked at with isDone() without blocking. Jobs start in the order
// they were submitted, up to maxWorkers() at a time. Nothing here touches GL: uploads stay on the thread
// that owns the context.
#pragma once

#include "engine/render/PixelBounds.h"
#include "engine/services/Image.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loom {

struct PictureDecodeJob {
    std::string path;            // for log lines
    std::vector<uint8_t> bytes;  // the file; freed once decoded
    Image image;                 // premultiplied once ok (unless asked not to)
    bool ok = false;
    bool opaque = false;         // every pixel's alpha is 255 (known once ok)
    PixelRect interior;           // a rectangle of opaque pixels (known once ok)
    bool done = false;           // guarded by the decoder's mutex

    // Set before submitting. Straight alpha is kept when premultiply is off;
    // afterDecode runs on the worker after a good decode (to write the
    // picture out, say) and its result becomes ok.
    bool premultiply = true;
    std::function<bool(PictureDecodeJob&)> afterDecode;
};

class PictureDecoder {
public:
    using Job = PictureDecodeJob;

    static PictureDecoder& shared();
    static constexpr size_t maxWorkers() { return 3; }
    ~PictureDecoder();

    std::shared_ptr<Job> submit(const std::string& path, std::vector<uint8_t> bytes);
    // Hands over a job made and set up by the caller (bytes, path, options).
    void submit(const std::shared_ptr<Job>& job);
    bool isDone(const Job& job) const;
    void wait(const Job& job) const;

private:
    PictureDecoder() = default;
    void run();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace loom
