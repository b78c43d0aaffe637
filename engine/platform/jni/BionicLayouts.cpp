// The C library layouts that the engine and the libraries it links share
// with bionic: stat() and fstat() fill a struct stat (FileUtils, FreeType's
// stream), file offsets and times cross the boundary by value. Bionic's
// published layouts, per ABI; a build whose headers disagree with what the
// phone's libc writes stops here instead of reading the wrong field later.
#if defined(__ANDROID__)
#include <cstddef>
#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

struct LibcLayout {
    std::size_t statSize, statMode, statSizeField, statMtim;
    std::size_t offT, timeT, timespecSize, timespecNsec;
};

#if defined(__aarch64__)
constexpr LibcLayout kBionic{128, 16, 48, 88, 8, 8, 16, 8};
#elif defined(__arm__)
constexpr LibcLayout kBionic{104, 16, 48, 80, 4, 4, 8, 4};
#else
#error "no bionic layout recorded for this ABI"
#endif

static_assert(sizeof(struct stat) == kBionic.statSize, "struct stat is not bionic's size");
static_assert(offsetof(struct stat, st_mode) == kBionic.statMode, "st_mode is not where bionic puts it");
static_assert(offsetof(struct stat, st_size) == kBionic.statSizeField, "st_size is not where bionic puts it");
static_assert(offsetof(struct stat, st_mtim) == kBionic.statMtim, "st_mtim is not where bionic puts it");
static_assert(sizeof(off_t) == kBionic.offT, "off_t is not bionic's size");
static_assert(sizeof(time_t) == kBionic.timeT, "time_t is not bionic's size");
static_assert(sizeof(struct timespec) == kBionic.timespecSize, "struct timespec is not bionic's size");
static_assert(offsetof(struct timespec, tv_nsec) == kBionic.timespecNsec, "tv_nsec is not where bionic puts it");

}  // namespace
#endif
