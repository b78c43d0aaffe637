// RunnerHarness: plays a script through the real silkora executable in a
// fresh folder and reads back what it left: exit status, messages, the
// events file, dumps and shots.
//
//     RunnerRun run = runScript("wait 1\ndump menu.json\n");
//     EXPECT_EQ(run.status, 0) << run.messages;
//     const json_t* scene = run.firstEvent({{"ev", "scene"}});
#pragma once

#include <jansson.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct JsonDeleter {
    void operator()(json_t* j) const { json_decref(j); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

// A field an event must have: a string value, or a number when isNumber.
struct Field {
    std::string key;
    std::string text;
    double number = 0;
    bool isNumber = false;
    Field(std::string k, std::string v) : key(std::move(k)), text(std::move(v)) {}
    Field(std::string k, const char* v) : key(std::move(k)), text(v) {}
    Field(std::string k, double n) : key(std::move(k)), number(n), isNumber(true) {}
};
using Match = std::vector<Field>;

struct RunnerRun {
    int status = -1;
    std::string dir;       // the run's folder: script, events, dumps, shots
    std::string messages;  // what the runner wrote to standard error
    std::vector<JsonPtr> events;
    std::string eventsText;

    // Events with every field of m, in order.
    std::vector<const json_t*> eventsMatching(const Match& m) const;
    const json_t* firstEvent(const Match& m) const;
    // Index of the first event matching m at or after `from` (-1 if none).
    int indexOf(const Match& m, int from = 0) const;
    // A dump written by the script (relative to the run's folder); null if absent.
    JsonPtr dump(const std::string& name) const;
    bool hasFile(const std::string& name) const;
};

// Runs `silkora --headless --script S --events events.jsonl --shots shots
// --writable writable` plus extra arguments, in a new folder. With a signal,
// sends it to the runner once the game has started.
RunnerRun runScript(const std::string& script, const std::vector<std::string>& extraArgs = {},
                    const std::string& folderName = "", int signal = 0);
// Runs the executable with exactly these arguments in a new folder.
RunnerRun runRunner(const std::vector<std::string>& args, const std::string& folderName = "");

// PNG size from its header; false when the file is not a PNG.
bool pngSize(const std::string& path, int& width, int& height);

// Share of pixels (0..1) that differ between two pictures of one size; 1
// when either cannot be read or their sizes differ.
double fractionOfPixelsDiffering(const std::string& a, const std::string& b);

// Depth-first search of a dump's node tree for the first node whose class is
// `className` (and, when given, whose file is `file`).
const json_t* findNode(const json_t* node, const std::string& className, const std::string& file = "");
std::string stringField(const json_t* object, const char* key);
double numberField(const json_t* object, const char* key);
