// The settings file as it may be found after a crash or a tampering: any
// bytes go to the store's parser. An accepted file keeps its values through
// a write and a second read, and a real store over such a file loads it
// (or moves it aside) without losing the process.
#include "FuzzSupport.h"

#include "engine/services/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    silkora::fuzz::quietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values;
    std::string error;
    if (loom::SettingsStore::parse(text, values, error)) {
        std::map<std::string, std::string> again;
        if (!loom::SettingsStore::parse(loom::SettingsStore::serialize(values), again, error) || again != values)
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    // Now as a file on disk, through the store's own load and flush.
    const std::string path = silkora::fuzz::privateWritableFolder() + "settings.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
    {
        loom::SettingsStore store(path);
        store.setIntForKey("fuzz", 1);
        if (!store.flush()) std::abort();
    }
    loom::SettingsStore reread(path);
    if (reread.getIntForKey("fuzz", 0) != 1) std::abort();
    // A damaged file was moved aside beside it; those go too.
    for (const auto& entry : std::filesystem::directory_iterator(silkora::fuzz::privateWritableFolder()))
        if (entry.path().filename().string().rfind("settings.txt", 0) == 0) std::filesystem::remove(entry.path());
    return 0;
}
