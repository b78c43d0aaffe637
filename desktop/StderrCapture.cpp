#include "desktop/StderrCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace silkora::desktop {

StderrCapture::~StderrCapture() { stop(); }

bool StderrCapture::start() {
    if (active()) return true;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);  // best effort; the default is 64 KiB
    std::fflush(stderr);
    savedFd_ = fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (savedFd_ < 0 || dup2(fds[1], 2) < 0) {
        if (savedFd_ >= 0) close(savedFd_);
        savedFd_ = -1;
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    close(fds[1]);
    readFd_ = fds[0];
    return true;
}

void StderrCapture::stop() {
    if (!active()) return;
    std::fflush(stderr);
    dup2(savedFd_, 2);
    // With the write end gone, what is left in the pipe is the final output.
    drain([this](const std::string& line) { writeOriginal(line + "\n"); }, true);
    close(readFd_);
    close(savedFd_);
    readFd_ = savedFd_ = -1;
}

void StderrCapture::drain(const std::function<void(const std::string&)>& onLine, bool final) {
    if (!active()) return;
    std::fflush(stderr);
    char buf[4096];
    for (;;) {
        const ssize_t n = read(readFd_, buf, sizeof buf);
        if (n <= 0) break;
        pending_.append(buf, static_cast<size_t>(n));
    }
    size_t start = 0;
    for (;;) {
        const auto nl = pending_.find('\n', start);
        if (nl == std::string::npos) break;
        onLine(pending_.substr(start, nl - start));
        start = nl + 1;
    }
    pending_.erase(0, start);
    if (final && !pending_.empty()) {
        onLine(pending_);
        pending_.clear();
    }
}

void StderrCapture::writeOriginal(const std::string& text) const {
    const int fd = savedFd_ >= 0 ? savedFd_ : 2;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

}  // namespace silkora::desktop
