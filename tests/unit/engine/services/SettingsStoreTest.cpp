#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "tests/unit/engine/services/TempDir.h"
#include "tests/unit/engine/services/SettingsRound.h"

extern char** environ;

namespace {

using loom::SettingsStore;
using loomtest::TempDir;

std::vector<std::string> filesIn(const std::string& dir, const std::string& containing) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(containing) != std::string::npos) out.push_back(e.path().string());
    }
    return out;
}

struct LogCapture {
    LogCapture() {
        id = loom::addLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { loom::removeLogSink(id); }
    bool has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    int id;
    std::vector<std::string> lines;
};

// ---------------------------------------------------------------------------
// Values across a restart
// ---------------------------------------------------------------------------

TEST(SettingsStore, ValuesSurviveARestartWhateverTheirText) {
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"plain", "hello"},
        {"empty", ""},
        {"with=equals", "a=b=c"},
        {"percent%41", "100%25 %"},
        {"lines", "one\ntwo\r\nthree\n"},
        {"control", std::string("nul\0byte\x01\x7f", 10)},
        {"unicode", "Crème brûlée ☃ 🎉"},
        {"DLB_CCDefaults_Key_LastOpened", "1766476800000"},
        {"", "empty key"},
    };
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    {
        SettingsStore s(path);
        for (const auto& kv : strings) s.setStringForKey(kv.first, kv.second);
        s.setBoolForKey("isAfterFirstSession", true);
        s.setBoolForKey("VorloPrivacyPolicy", false);
        s.setIntForKey("DLB_CCDefaults_Key_UnlockIndex", -2147483647 - 1);
        s.setIntForKey("DLB_CCDefaults_Key_UnlockDelay", 2147483647);
        ASSERT_TRUE(s.flush());
    }
    SettingsStore again(path);
    for (const auto& kv : strings) EXPECT_EQ(again.getStringForKey(kv.first, "?"), kv.second) << kv.first;
    EXPECT_TRUE(again.getBoolForKey("isAfterFirstSession", false));
    EXPECT_FALSE(again.getBoolForKey("VorloPrivacyPolicy", true));
    EXPECT_EQ(again.getIntForKey("DLB_CCDefaults_Key_UnlockIndex", 0), -2147483647 - 1);
    EXPECT_EQ(again.getIntForKey("DLB_CCDefaults_Key_UnlockDelay", 0), 2147483647);
    EXPECT_TRUE(filesIn(dir.path(), ".tmp").empty()) << "the temporary file is renamed, not left";
}

TEST(SettingsStore, MissingKeysAndValuesOfAnotherTypeGiveTheDefault) {
    TempDir dir;
    SettingsStore s(dir.file("settings.txt"));
    s.setStringForKey("word", "abc");
    s.setStringForKey("number", "12");
    s.setStringForKey("tooBig", "99999999999");
    s.setStringForKey("trailing", "12x");
    s.setStringForKey("empty", "");
    struct Case {
        const char* key;
        int intDefault;
        int expectInt;
        bool boolDefault;
        bool expectBool;
    } cases[] = {
        {"absent", 5, 5, true, true},     {"word", 5, 5, true, true},   {"number", 5, 12, true, true},
        {"tooBig", 5, 5, false, false},   {"trailing", 5, 5, true, true}, {"empty", 7, 7, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.getIntForKey(c.key, c.intDefault), c.expectInt) << c.key;
        EXPECT_EQ(s.getBoolForKey(c.key, c.boolDefault), c.expectBool) << c.key;
    }
    EXPECT_EQ(s.getStringForKey("absent", "fallback"), "fallback");
}

TEST(SettingsStore, OnlyFlushedValuesReachTheFileAndASecondInstanceSeesThemOnReload) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    SettingsStore a(path);
    SettingsStore b(path);
    a.setIntForKey("DLB_CCDefaults_Key_RewardType", 3);
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written before flush";
    b.reload();
    EXPECT_FALSE(b.hasKey("DLB_CCDefaults_Key_RewardType"));

    ASSERT_TRUE(a.flush());
    b.reload();
    EXPECT_EQ(b.getIntForKey("DLB_CCDefaults_Key_RewardType", 0), 3);

    b.setStringForKey("other", "x");
    b.removeKey("DLB_CCDefaults_Key_RewardType");
    ASSERT_TRUE(b.flush());
    a.reload();
    EXPECT_FALSE(a.hasKey("DLB_CCDefaults_Key_RewardType"));
    EXPECT_EQ(a.getStringForKey("other"), "x");
}

TEST(SettingsStore, AFailedFlushKeepsTheValuesPendingAndSaysSo) {
    TempDir dir;
    const std::string folder = dir.file("gone");
    std::filesystem::create_directory(folder);
    SettingsStore s(folder + "/settings.txt");
    std::filesystem::remove(folder);
    s.setBoolForKey("isAfterFirstSession", true);
    LogCapture log;
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(log.has("settings: cannot"));
    std::filesystem::create_directory(folder);
    EXPECT_TRUE(s.flush()) << "the change was still pending";
    EXPECT_TRUE(SettingsStore(folder + "/settings.txt").getBoolForKey("isAfterFirstSession", false));
}

// ---------------------------------------------------------------------------
// Damaged files
// ---------------------------------------------------------------------------

TEST(SettingsStore, ADamagedFileIsReportedReadAsEmptyAndMovedAsideUntouched) {
    const std::string good = SettingsStore::serialize({{"isAfterFirstSession", "true"}, {"name", "value"}});
    std::string flipped = good;
    flipped[good.find("value")] = 'V';
    std::string badChecksum = good;
    badChecksum[badChecksum.size() - 2] = badChecksum[badChecksum.size() - 2] == '0' ? '1' : '0';
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty file", ""},
        {"cut in the first line", good.substr(0, 5)},
        {"cut in an entry", good.substr(0, good.find("value") + 2)},
        {"cut before the checksum", good.substr(0, good.find("crc32"))},
        {"cut inside the checksum", good.substr(0, good.size() - 3)},
        {"last newline missing", good.substr(0, good.size() - 1)},
        {"one byte changed", flipped},
        {"checksum changed", badChecksum},
        {"foreign text", "<?xml version=\"1.0\"?><userDefaultRoot/>\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        loomtest::writeFile(path, c.second);
        LogCapture log;
        SettingsStore s(path);
        EXPECT_FALSE(s.hasKey("isAfterFirstSession"));
        EXPECT_TRUE(log.has("is damaged"));
        const auto aside = filesIn(dir.path(), "settings.txt.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(loomtest::readFile(aside[0]), c.second);
        EXPECT_FALSE(std::filesystem::exists(path));

        s.setBoolForKey("isAfterFirstSession", true);
        ASSERT_TRUE(s.flush());
        EXPECT_TRUE(SettingsStore(path).getBoolForKey("isAfterFirstSession", false));
        EXPECT_EQ(filesIn(dir.path(), ".corrupt-").size(), 1u) << "the damaged copy stays";
    }
}

TEST(SettingsStore, TemporaryFilesOfUnfinishedWritesGoOnceTheRealFileIsRead) {
    // What a writer killed before its rename leaves: the new values in a
    // temporary file of its pid, the old ones still in the real file.
    const std::string saved = SettingsStore::serialize({{"isAfterFirstSession", "true"}});
    const std::string unfinished = SettingsStore::serialize({{"isAfterFirstSession", "false"}});
    const std::vector<std::pair<std::string, bool>> files = {
        {"settings.txt.tmp-" + std::to_string(static_cast<long>(::getpid())), true},
        {"settings.txt.tmp-1", true},
        {"settings.txt.tmp-4194304", true},
        {"settings.txt.tmp-", false},
        {"settings.txt.tmp-12a", false},
        {"settings.txt.tmp-12.bak", false},
        {"other.txt.tmp-12", false},
        {"settings.txt.corrupt-1766448000", false},
    };
    for (bool realFileThere : {true, false}) {
        SCOPED_TRACE(realFileThere ? "beside the real file" : "without a real file");
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        if (realFileThere) loomtest::writeFile(path, saved);
        for (const auto& f : files) loomtest::writeFile(dir.file(f.first), unfinished);
        LogCapture log;
        SettingsStore s(path);
        EXPECT_EQ(s.getBoolForKey("isAfterFirstSession", false), realFileThere) << "read from the real file only";
        for (const auto& f : files)
            EXPECT_EQ(std::filesystem::exists(dir.file(f.first)), !f.second) << f.first;
        EXPECT_TRUE(log.has("settings.txt.tmp-1, left by an unfinished write"));
        if (realFileThere) {
            EXPECT_EQ(loomtest::readFile(path), saved);
        }
        s.setIntForKey("seq", 1);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(filesIn(dir.path(), "settings.txt.tmp-").size(), 3u) << "only the names that are not ours stay";
    }
}

TEST(SettingsStore, TheIntactFormIsAcceptedAndEveryTruncationIsNot) {
    const std::map<std::string, std::string> values = {{"a", "1"}, {"b", "two\nlines"}, {"c=", "%"}};
    const std::string text = SettingsStore::serialize(values);
    std::map<std::string, std::string> parsed;
    std::string error;
    ASSERT_TRUE(SettingsStore::parse(text, parsed, error)) << error;
    EXPECT_EQ(parsed, values);
    for (std::size_t n = 0; n < text.size(); ++n) {
        EXPECT_FALSE(SettingsStore::parse(text.substr(0, n), parsed, error)) << "cut at " << n;
    }
}

// A file written by an earlier build (data/settings_v1.txt) still reads, and
// the same values written today give the same bytes, checksum line included.
TEST(SettingsStore, AFileFromAnEarlierBuildReadsAndIsWrittenAgainByteForByte) {
    const std::string fixture = std::string(SILKORA_SOURCE_DIR) + "/tests/unit/engine/services/data/settings_v1.txt";
    std::ifstream in(fixture, std::ios::binary);
    ASSERT_TRUE(in) << fixture;
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    TempDir dir;
    const std::string path = dir.file("settings.txt");
    loomtest::writeFile(path, before);
    SettingsStore old(path);
    EXPECT_TRUE(old.getBoolForKey("isAfterFirstSession", false));
    EXPECT_EQ(old.getIntForKey("DLB_CCDefaults_Key_UnlockIndex", 0), 3);
    EXPECT_EQ(old.getStringForKey("DLB_CCDefaults_Key_LastOpened"), "1766476800000");
    EXPECT_EQ(old.getStringForKey("lines and=signs"), "one\ntwo %41 Crème ☃");
    EXPECT_TRUE(filesIn(dir.path(), ".corrupt-").empty());

    std::map<std::string, std::string> values;
    std::string error;
    ASSERT_TRUE(SettingsStore::parse(before, values, error)) << error;
    EXPECT_EQ(SettingsStore::serialize(values), before);
}

// ---------------------------------------------------------------------------
// A writer killed at random moments
// ---------------------------------------------------------------------------

#ifdef LOOM_SETTINGS_WRITER
TEST(SettingsStore, AWriterKilledAtAnyMomentLeavesAWholeStateBehind) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    const unsigned seed = static_cast<unsigned>(std::random_device{}());
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    // How many flushes the writer finishes before the random delay starts:
    // none in about half the rounds, so the kill may land in its first
    // state; one in the others, so that states get saved however slowly a
    // busy machine lets the writer run.
    std::uniform_int_distribution<int> flushesFirst(0, 1);
    SCOPED_TRACE("seed " + std::to_string(seed));

    int last = 0;
    int roundsWithProgress = 0;
    for (int round = 0; round < 300; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        pid_t pid = 0;
        char* const argv[] = {const_cast<char*>(LOOM_SETTINGS_WRITER), const_cast<char*>(path.c_str()), nullptr};
        const int spawned = posix_spawn(&pid, LOOM_SETTINGS_WRITER, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        ASSERT_EQ(spawned, 0);
        char byte = 0;
        bool started = ::read(ready[0], &byte, 1) == 1 && byte == 'r';
        for (int flushes = flushesFirst(rng); started && flushes > 0; --flushes)
            started = ::read(ready[0], &byte, 1) == 1 && byte == 'f';
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(ready[0]);  // open until the end: a writer must not die of a closed pipe
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself in round " << round;

        LogCapture log;
        SettingsStore reader(path);
        ASSERT_FALSE(log.has("is damaged")) << "round " << round;
        ASSERT_TRUE(filesIn(dir.path(), ".corrupt-").empty()) << "round " << round;
        ASSERT_TRUE(filesIn(dir.path(), ".tmp-").empty()) << "an unfinished write stays after round " << round;
        const int seq = reader.getIntForKey("seq", 0);
        if (seq == 0) {
            ASSERT_EQ(last, 0) << "a saved state was lost in round " << round;
            continue;
        }
        ASSERT_EQ(loomtest::roundMismatch(reader, seq), "") << "state " << seq << " in round " << round;
        ASSERT_GE(seq, last) << "went back to an older state in round " << round;
        if (seq > last) ++roundsWithProgress;
        last = seq;
    }
    EXPECT_GT(roundsWithProgress, 0) << "no writer got a flush done: the test did not test";
}
#endif

}  // namespace
