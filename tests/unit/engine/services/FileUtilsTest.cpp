/*
 * Points the process-wide FileUtils instance at files in a temporary directory and checks the
 * paths, bytes and notices it gives back. The tests cover name lookup, the missing-file listener,
 * whole-file reads and the writable folder. They all change the one shared instance, so the
 * fixture's reset after each test keeps a root, listener or path from leaking into the next.
 */
#include "engine/services/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "tests/unit/engine/services/TempDir.h"

namespace {

using loom::FileUtils;
using loomtest::TempDir;

// Puts the shared instance back as the other tests expect it.
struct FileUtilsFixture : ::testing::Test {
    void TearDown() override {
        auto& fu = FileUtils::shared();
        fu.setResourceRoot("");
        fu.setResourceDirectory("Images");
        fu.setPopupNotify(true);
        // The listener of the missing-file test captures a local vector by reference. Left
        // installed, it would write to a destroyed object on the next failed lookup.
        fu.setMissingFileListener(nullptr);
        fu.setWritablePath("");
    }
};

TEST_F(FileUtilsFixture, AssetNamesResolveBelowTheResourceDirectoryThenTheRoot) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("Images/Sounds"));
    loomtest::writeFile(dir.file("Images/Sounds/Click.wav"), "RIFF");
    // The same name exists in both places, so only the search order decides the answer: "both.txt"
    // must give the Images copy, while the full path of the root copy must come back unchanged.
    loomtest::writeFile(dir.file("Images/both.txt"), "images");
    loomtest::writeFile(dir.file("both.txt"), "root");
    loomtest::writeFile(dir.file("SampleJson.txt"), "{}");
    auto& fu = FileUtils::shared();
    fu.setResourceRoot(dir.path());
    fu.setResourceDirectory("Images");

    struct Case {
        std::string name;
        std::string expect;  // "" = missing
    } cases[] = {
        {"Sounds/Click.wav", dir.file("Images/Sounds/Click.wav")},
        {"both.txt", dir.file("Images/both.txt")},
        {"SampleJson.txt", dir.file("SampleJson.txt")},
        {dir.file("both.txt"), dir.file("both.txt")},
        {"Sounds", ""},  // a folder is not a file
        {"Sounds/Nope.wav", ""},
        {dir.file("nope"), ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fu.fullPathForFilename(c.name), c.expect) << c.name;
}

TEST_F(FileUtilsFixture, TheMissingFileNoticeNamesTheFileUnlessSwitchedOff) {
    TempDir dir;
    auto& fu = FileUtils::shared();
    fu.setResourceRoot(dir.path());
    std::vector<std::string> missing;
    fu.setMissingFileListener([&](const std::string& f) { missing.push_back(f); });

    EXPECT_EQ(fu.fullPathForFilename("0_HUD/home.png"), "");
    // A switched-off notice changes only the listener, not the result: the lookup still returns
    // "", but "ads.data" must be absent from the list compared at the end.
    fu.setPopupNotify(false);
    EXPECT_FALSE(fu.isPopupNotify());
    EXPECT_EQ(fu.fullPathForFilename("ads.data"), "");
    fu.setPopupNotify(true);
    EXPECT_EQ(fu.fullPathForFilename("Sounds/BGM.wav"), "");
    EXPECT_EQ(missing, (std::vector<std::string>{"0_HUD/home.png", "Sounds/BGM.wav"}));
}

TEST_F(FileUtilsFixture, WholeFileReadsTellAnEmptyFileFromAMissingOne) {
    TempDir dir;
    // The length is explicit because the first byte is NUL, which would end a plain C string at
    // once: three escaped bytes plus " tail" make 8.
    std::string bytes("\x00\x01\xff tail", 8);
    loomtest::writeFile(dir.file("data.bin"), bytes);
    loomtest::writeFile(dir.file("empty"), "");
    auto& fu = FileUtils::shared();
    // One flag serves all the reads, so each must write it: the empty file leaves it true and the
    // absent one must turn it back to false.
    bool ok = false;
    EXPECT_EQ(fu.getFileData(dir.file("data.bin"), &ok), std::vector<unsigned char>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(fu.getFileData(dir.file("empty"), &ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(fu.getFileData(dir.file("absent"), &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(fu.getFileData(dir.path(), &ok).empty()) << "a folder";
    EXPECT_FALSE(ok);
    EXPECT_TRUE(fu.isFileExist(dir.file("empty")));
    EXPECT_FALSE(fu.isFileExist(dir.file("absent")));
}

TEST_F(FileUtilsFixture, TheWritablePathEndsWithASeparatorAndExists) {
    TempDir dir;
    auto& fu = FileUtils::shared();
    // The value is copied before the loop because setenv may invalidate the pointer from getenv.
    // Later the pointer is only tested for null, to tell an unset variable from an empty one.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    // An explicit path wins over both variables. Without one, an empty or relative XDG_DATA_HOME
    // is passed over in favour of HOME, and a slash already at the end is not doubled.
    struct Case {
        std::string xdg, home, set, expect;
    } cases[] = {
        {dir.file("xdg"), dir.file("home"), "", dir.file("xdg") + "/silkora/"},
        {"", dir.file("home"), "", dir.file("home") + "/.local/share/silkora/"},
        {"relative/xdg", dir.file("home"), "", dir.file("home") + "/.local/share/silkora/"},
        {dir.file("xdg"), dir.file("home"), dir.file("custom"), dir.file("custom") + "/"},
        {dir.file("xdg"), dir.file("home"), dir.file("slash") + "/", dir.file("slash") + "/"},
    };
    for (const Case& c : cases) {
        ::setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        ::setenv("HOME", c.home.c_str(), 1);
        fu.setWritablePath(c.set);
        const std::string p = fu.getWritablePath();
        EXPECT_EQ(p, c.expect);
        // Nothing in the test makes these folders, so they exist only if FileUtils created them.
        EXPECT_TRUE(std::filesystem::is_directory(p)) << p;
    }
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
