#include "desktop/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace silkora::desktop {
namespace {

// Splits a line into words; double quotes group words ("Title Text") and
// allow \" and \\ inside; '#' outside quotes ends the line.
bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else {
                    word += d;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#') {
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return true;
}

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseCoord(const std::string& s, ScriptCoord& out) {
    if (s.empty()) return false;
    ScriptCoord c;
    std::string number = s;
    const char last = s.back();
    if (last == 'w' || last == 'h') {
        c.unit = last == 'w' ? ScriptCoord::Unit::Width : ScriptCoord::Unit::Height;
        number = s.substr(0, s.size() - 1);
    }
    if (!parseNumber(number, c.value)) return false;
    const double bound = c.unit == ScriptCoord::Unit::Pixels ? kMaxPixels : kMaxFraction;
    if (std::fabs(c.value) > bound) return false;
    out = c;
    return true;
}

std::string badCoordinate(const std::string& word) {
    return "bad coordinate '" + word +
           "' (pixels like 384, or fractions like 0.5w, 0.4h; at most 1e6 pixels or 1e3 windows)";
}

bool parseSeconds(const std::string& s, double& out) {
    return parseNumber(s, out) && out >= 0 && out <= kMaxSeconds;
}

struct Syntax {
    const char* word;
    ScriptCommand::Op op;
    int coords;        // number of coordinates first
    const char* usage;
};

const Syntax kSyntax[] = {
    {"wait", ScriptCommand::Op::Wait, 0, "wait S"},
    {"tap", ScriptCommand::Op::Tap, 2, "tap X Y"},
    {"down", ScriptCommand::Op::Down, 2, "down X Y [FINGER]"},
    {"move", ScriptCommand::Op::Move, 2, "move X Y [FINGER]"},
    {"moves", ScriptCommand::Op::Moves, 2, "moves X Y [X Y ...]"},
    {"up", ScriptCommand::Op::Up, 2, "up X Y [FINGER]"},
    {"drag", ScriptCommand::Op::Drag, 4, "drag X1 Y1 X2 Y2 STEPS [S]"},
    {"key", ScriptCommand::Op::Key, 0, "key back|menu"},
    {"background", ScriptCommand::Op::Background, 0, "background"},
    {"foreground", ScriptCommand::Op::Foreground, 0, "foreground"},
    {"surface-lost", ScriptCommand::Op::SurfaceLost, 0, "surface-lost"},
    {"clock", ScriptCommand::Op::Clock, 0, "clock +S"},
    {"host", ScriptCommand::Op::Host, 0, "host NAME ARG..."},
    {"shot", ScriptCommand::Op::Shot, 0, "shot NAME"},
    {"dump", ScriptCommand::Op::Dump, 0, "dump FILE"},
    {"expect-scene", ScriptCommand::Op::ExpectScene, 0, "expect-scene NAME"},
    {"press", ScriptCommand::Op::Press, 0, "press PICTURE|TEXT"},
    {"press-if-shown", ScriptCommand::Op::Press, 0, "press-if-shown PICTURE|TEXT"},
};

// Parses one command from its words; returns an error message or "".
std::string parseCommand(const std::vector<std::string>& words, ScriptCommand& cmd) {
    const Syntax* syntax = nullptr;
    for (const auto& s : kSyntax) {
        if (words[0] == s.word) syntax = &s;
    }
    if (!syntax) return "unknown command '" + words[0] + "'";
    cmd.op = syntax->op;
    const std::string usage = std::string("usage: ") + syntax->usage;
    const size_t argc = words.size() - 1;
    auto arg = [&](size_t k) -> const std::string& { return words[k + 1]; };

    if (argc < static_cast<size_t>(syntax->coords)) return usage;
    for (int k = 0; k < syntax->coords; ++k) {
        ScriptCoord c;
        if (!parseCoord(arg(k), c)) return badCoordinate(arg(k));
        cmd.points.push_back(c);
    }

    using Op = ScriptCommand::Op;
    switch (cmd.op) {
    case Op::Wait:
        if (argc != 1) return usage;
        if (!parseSeconds(arg(0), cmd.seconds)) return "bad duration '" + arg(0) + "' (0 to 1e9 seconds)";
        return "";
    case Op::Tap:
        return argc == 2 ? "" : usage;
    case Op::Down: case Op::Move: case Op::Up: {
        if (argc != 2 && argc != 3) return usage;
        if (argc == 3) {
            double finger = -1;
            if (!parseNumber(arg(2), finger) || finger < 0 || finger > kMaxFinger ||
                finger != std::floor(finger))
                return "bad finger '" + arg(2) + "' (0 to " + std::to_string(kMaxFinger) + ")";
            cmd.finger = static_cast<int>(finger);
        }
        return "";
    }
    case Op::Moves:
        // Every further pair is one more move before the same frame.
        if (argc % 2 != 0) return usage;
        for (size_t k = 2; k < argc; ++k) {
            ScriptCoord c;
            if (!parseCoord(arg(k), c)) return badCoordinate(arg(k));
            cmd.points.push_back(c);
        }
        return "";
    case Op::Drag: {
        if (argc != 5 && argc != 6) return usage;
        double steps = 0;
        if (!parseNumber(arg(4), steps) || steps < 1 || steps != std::floor(steps) || steps > 100000)
            return "bad step count '" + arg(4) + "' (a whole number, at least 1)";
        cmd.steps = static_cast<int>(steps);
        cmd.seconds = 0.5;
        if (argc == 6 && !parseSeconds(arg(5), cmd.seconds))
            return "bad duration '" + arg(5) + "' (0 to 1e9 seconds)";
        return "";
    }
    case Op::Key:
        if (argc != 1) return usage;
        if (arg(0) != "back" && arg(0) != "menu") return "unknown key '" + arg(0) + "' (back or menu)";
        cmd.name = arg(0);
        return "";
    case Op::Background: case Op::Foreground: case Op::SurfaceLost:
        return argc == 0 ? "" : usage;
    case Op::Clock: {
        if (argc != 1) return usage;
        std::string s = arg(0);
        if (!s.empty() && s[0] == '+') s = s.substr(1);
        if (!parseSeconds(s, cmd.seconds)) return "bad clock step '" + arg(0) + "' (+S, 0 to 1e9 seconds)";
        return "";
    }
    case Op::Host:
        if (argc < 1) return usage;
        cmd.name = arg(0);
        cmd.args.assign(words.begin() + 2, words.end());
        return "";
    case Op::Shot: case Op::Dump: case Op::ExpectScene: case Op::Press:
        if (argc != 1 || arg(0).empty()) return usage;
        cmd.name = arg(0);
        cmd.required = words[0] != "press-if-shown";
        return "";
    }
    return usage;
}

}  // namespace

ScriptParseResult parseScript(const std::string& text, const std::string& fileName) {
    ScriptParseResult r;
    int lineNo = 0;
    size_t start = 0;
    while (start < text.size()) {
        auto nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = text.substr(start, nl - start);
        start = nl + 1;
        ++lineNo;

        std::vector<std::string> words;
        std::string error;
        if (tokenize(line, words, error) && !words.empty()) {
            ScriptCommand cmd;
            cmd.line = lineNo;
            error = parseCommand(words, cmd);
            if (error.empty()) r.commands.push_back(std::move(cmd));
        }
        if (!error.empty()) {
            r.error = fileName + ":" + std::to_string(lineNo) + ": " + error;
            r.commands.clear();
            return r;
        }
    }
    r.ok = true;
    return r;
}

}  // namespace silkora::desktop
