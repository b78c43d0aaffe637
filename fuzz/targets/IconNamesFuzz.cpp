// Icon names come from the server and become file names in the writable
// folder. A name the check lets through must name a file directly inside
// that folder, whatever bytes it holds.
#include "FuzzSupport.h"

#include "server/VorloHTTPServiceX.h"

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    if (!VorloHTTPServiceX::isSafeIconName(name)) return 0;
    const std::filesystem::path folder("/writable");
    const std::filesystem::path file = (folder / (name + ".png")).lexically_normal();
    if (file.parent_path() != folder) std::abort();
    if (name.find('\0') != std::string::npos) std::abort();
    return 0;
}
