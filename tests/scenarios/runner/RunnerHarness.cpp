#include "RunnerHarness.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "../../support/WaitUntil.h"
#include "engine/services/Image.h"

extern char** environ;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder below the build tree, kept after the run for a look. Each
// test uses names of its own, so tests run side by side never share one, and
// a rerun replaces what the last run left.
std::string newFolder(const std::string& name) {
    static std::atomic<int> counter{0};
    const std::string base = std::string(SILKORA_BINARY_DIR) + "/runner-scenarios";
    mkdir(base.c_str(), 0755);
    const std::string dir = base + "/" + (name.empty() ? "run" : name) + "-" + std::to_string(counter++);
    const std::string cmd = "rm -rf '" + dir + "'";
    (void)std::system(cmd.c_str());
    mkdir(dir.c_str(), 0755);
    return dir;
}

bool matches(const json_t* event, const Match& m) {
    for (const auto& f : m) {
        const json_t* v = json_object_get(event, f.key.c_str());
        if (!v) return false;
        if (f.isNumber) {
            if (!json_is_number(v) || json_number_value(v) != f.number) return false;
        } else if (!json_is_string(v) || f.text != json_string_value(v)) {
            return false;
        }
    }
    return true;
}

// Runs the executable in `dir`; with a signal, sends it once the game has
// started (its first scene event is recorded) and then waits for the end.
RunnerRun runInFolder(const std::string& dir, const std::vector<std::string>& args, int signal = 0) {
    RunnerRun run;
    run.dir = dir;
    std::vector<std::string> argv = {SILKORA_RUNNER};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = dir + "/stdout.txt", err = dir + "/stderr.txt";
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    if (posix_spawn(&pid, SILKORA_RUNNER, &actions, nullptr, cargv.data(), environ) == 0) {
        int st = 0;
        bool ended = false;
        if (signal) {
            // Until the game shows its first scene (or ends), however long a
            // busy machine takes to start it.
            test_support::waitUntil(
                [&] {
                    ended = waitpid(pid, &st, WNOHANG) == pid;
                    return ended || readFile(dir + "/events.jsonl").find("\"ev\":\"scene\"") != std::string::npos;
                },
                [] {}, std::chrono::milliseconds(10));
            if (!ended) kill(pid, signal);
        }
        if (!ended) waitpid(pid, &st, 0);
        run.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.messages = readFile(err);

    run.eventsText = readFile(dir + "/events.jsonl");
    std::istringstream lines(run.eventsText);
    for (std::string line; std::getline(lines, line);) {
        json_error_t error;
        json_t* j = json_loads(line.c_str(), 0, &error);
        if (j) run.events.emplace_back(j);
        // A broken line is the runner's fault: make it visible.
        else run.messages += "\n[harness] unparseable event line: " + line + " (" + error.text + ")";
    }
    return run;
}

}  // namespace

RunnerRun runRunner(const std::vector<std::string>& args, const std::string& folderName) {
    return runInFolder(newFolder(folderName), args);
}

RunnerRun runScript(const std::string& script, const std::vector<std::string>& extraArgs,
                    const std::string& folderName, int signal) {
    const std::string dir = newFolder(folderName);
    std::ofstream(dir + "/script.silk") << script;
    std::vector<std::string> args = {"--headless", "--script", "script.silk", "--events", "events.jsonl",
                                     "--shots", "shots", "--writable", "writable"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return runInFolder(dir, args, signal);
}

std::vector<const json_t*> RunnerRun::eventsMatching(const Match& m) const {
    std::vector<const json_t*> out;
    for (const auto& e : events) {
        if (matches(e.get(), m)) out.push_back(e.get());
    }
    return out;
}

const json_t* RunnerRun::firstEvent(const Match& m) const {
    const int i = indexOf(m);
    return i < 0 ? nullptr : events[static_cast<size_t>(i)].get();
}

int RunnerRun::indexOf(const Match& m, int from) const {
    for (size_t i = static_cast<size_t>(from < 0 ? 0 : from); i < events.size(); ++i) {
        if (matches(events[i].get(), m)) return static_cast<int>(i);
    }
    return -1;
}

JsonPtr RunnerRun::dump(const std::string& name) const {
    json_error_t error;
    return JsonPtr(json_load_file((dir + "/" + name).c_str(), 0, &error));
}

bool RunnerRun::hasFile(const std::string& name) const {
    struct stat st;
    return stat((dir + "/" + name).c_str(), &st) == 0;
}

bool pngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    height = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    return true;
}

double fractionOfPixelsDiffering(const std::string& a, const std::string& b) {
    loom::Image ia, ib;
    if (!ia.initWithFile(a) || !ib.initWithFile(b)) return 1.0;
    if (ia.width() != ib.width() || ia.height() != ib.height() || ia.width() == 0) return 1.0;
    const size_t pixels = static_cast<size_t>(ia.width()) * ia.height();
    size_t differing = 0;
    for (size_t i = 0; i < pixels; ++i) {
        if (std::memcmp(ia.data() + 4 * i, ib.data() + 4 * i, 4) != 0) ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(pixels);
}

const json_t* findNode(const json_t* node, const std::string& className, const std::string& file) {
    if (!node) return nullptr;
    if (stringField(node, "class") == className && (file.empty() || stringField(node, "file") == file))
        return node;
    const json_t* children = json_object_get(node, "children");
    for (size_t i = 0; i < json_array_size(children); ++i) {
        if (const json_t* found = findNode(json_array_get(children, i), className, file)) return found;
    }
    return nullptr;
}

std::string stringField(const json_t* object, const char* key) {
    const json_t* v = json_object_get(object, key);
    return json_is_string(v) ? json_string_value(v) : "";
}

double numberField(const json_t* object, const char* key) {
    return json_number_value(json_object_get(object, key));
}
