// Folders: the few file-system chores of the runners.
#pragma once

#include <string>

namespace silkora::desktop {

// Creates a folder and its parents; true if it is a folder afterwards.
bool makeFolders(const std::string& path);
bool isFolder(const std::string& path);
bool isFile(const std::string& path);
// A new empty folder below $TMPDIR (or /tmp); "" when none can be made.
std::string makeTempFolder(const std::string& prefix);
// Removes a folder and everything in it (symbolic links are not followed).
void removeTree(const std::string& path);
// The folder holding the running executable ("" if unknown).
std::string executableFolder();

// The folder that holds the asset tree "Images": the one given, else beside
// the executable, else the source tree the executable was built from.
// "" with a reason when none holds it.
std::string findResourceRoot(const std::string& given, const std::string& sourceDir,
                             std::string& error);

}  // namespace silkora::desktop
