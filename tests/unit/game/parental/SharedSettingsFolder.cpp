// The engine's shared settings store fixes its file at first use. The
// fixtures give every test a fresh writable folder and remove it afterwards,
// so the store is pinned here, once per run, to a folder that outlives them.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"

namespace {

class SharedSettingsFolder : public ::testing::Environment {
public:
    void SetUp() override {
        char folder[] = "/tmp/parental-settings-XXXXXX";
        folder_ = mkdtemp(folder) ? std::string(folder) + "/" : std::string("/tmp/");
        loom::FileUtils::shared().setWritablePath(folder_);
        loom::SettingsStore::shared();
    }
    void TearDown() override {
        std::error_code ignored;
        if (folder_ != "/tmp/") std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::string folder_;
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new SharedSettingsFolder());

}  // namespace
