// Where the renderer's files (pictures, fonts, particle definitions) are
// found: relative names resolve below the resource directory through
// FileUtils; absolute paths are taken as they are.
#pragma once

#include <string>

namespace loom {

// The file's full path, or empty if it does not exist. A missing file is
// reported through FileUtils' missing-file notice only when reportMissing
// (candidates that are merely tried stay quiet).
std::string resolveResourcePath(const std::string& name, bool reportMissing = true);

}  // namespace loom
