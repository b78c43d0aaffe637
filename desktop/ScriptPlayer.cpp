#include "desktop/ScriptPlayer.h"

#include <climits>
#include <cmath>

namespace silkora::desktop {

int ScriptPlayer::framesFor(double seconds) {
    const double frames = std::round(seconds * 60.0);
    return frames >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(frames);
}

std::string ScriptPlayer::where(const ScriptCommand& cmd) const {
    return fileName_ + ":" + std::to_string(cmd.line) + ": ";
}

bool ScriptPlayer::playDrag(ScriptTarget& target, const ScriptCommand& cmd) const {
    const double w = target.windowWidth(), h = target.windowHeight();
    const double x1 = cmd.points[0].resolve(w, h), y1 = cmd.points[1].resolve(w, h);
    const double x2 = cmd.points[2].resolve(w, h), y2 = cmd.points[3].resolve(w, h);
    target.touch(ScriptTarget::Touch::Down, x1, y1, 0);
    target.runFrames(1);
    const int total = framesFor(cmd.seconds);
    int done = 0;
    for (int k = 1; k <= cmd.steps && !over(target); ++k) {
        const double f = static_cast<double>(k) / cmd.steps;
        target.touch(ScriptTarget::Touch::Move, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f, 0);
        // Move k lands on frame k/STEPS of the way through; at least one frame each.
        const int until = static_cast<int>(std::llround(static_cast<double>(k) * total / cmd.steps));
        const int frames = until - done > 1 ? until - done : 1;
        target.runFrames(frames);
        done += frames;
    }
    if (over(target)) return true;
    target.touch(ScriptTarget::Touch::Up, x2, y2, 0);
    target.runFrames(1);
    return true;
}

void ScriptPlayer::tapAt(ScriptTarget& target, double x, double y) const {
    target.touch(ScriptTarget::Touch::Down, x, y, 0);
    target.runFrames(1);
    if (over(target)) return;
    target.touch(ScriptTarget::Touch::Up, x, y, 0);
    target.runFrames(1);
}

int ScriptPlayer::play(ScriptTarget& target, std::string& error) {
    using Op = ScriptCommand::Op;
    endLine_ = 0;
    for (const auto& cmd : commands_) {
        if (over(target)) break;
        endLine_ = cmd.line;
        target.commandStarts(cmd.line);
        const double w = target.windowWidth(), h = target.windowHeight();
        auto x = [&](size_t i) { return cmd.points[i].resolve(w, h); };
        switch (cmd.op) {
        case Op::Wait:
            target.runFrames(framesFor(cmd.seconds));
            break;
        case Op::Tap:
            tapAt(target, x(0), x(1));
            break;
        case Op::Down: case Op::Move: case Op::Up: {
            const auto phase = cmd.op == Op::Down   ? ScriptTarget::Touch::Down
                               : cmd.op == Op::Move ? ScriptTarget::Touch::Move
                                                    : ScriptTarget::Touch::Up;
            target.touch(phase, x(0), x(1), cmd.finger);
            target.runFrames(1);
            break;
        }
        case Op::Moves:
            // Finger 0's moves, all handled before the one frame that follows,
            // as a phone delivers several touch samples within a frame.
            for (size_t k = 0; k + 1 < cmd.points.size(); k += 2)
                target.touch(ScriptTarget::Touch::Move, x(k), x(k + 1), 0);
            target.runFrames(1);
            break;
        case Op::Drag:
            playDrag(target, cmd);
            break;
        case Op::Key:
            target.key(cmd.name);
            target.runFrames(1);
            break;
        case Op::Background: target.background(); break;
        case Op::Foreground: target.foreground(); break;
        case Op::SurfaceLost: target.surfaceLost(); break;
        case Op::Clock: target.advanceClock(cmd.seconds); break;
        case Op::Host: {
            std::string why;
            if (!target.deliverHost(cmd.name, cmd.args, why)) {
                error = where(cmd) + why;
                return kScriptError;
            }
            break;
        }
        case Op::Shot: {
            std::string why;
            if (!target.shot(cmd.name, why)) {
                error = where(cmd) + why;
                return kScriptError;
            }
            break;
        }
        case Op::Dump: {
            std::string why;
            if (!target.dump(cmd.name, why)) {
                error = where(cmd) + why;
                return kScriptError;
            }
            break;
        }
        case Op::ExpectScene: {
            const std::string running = target.runningLayerClass();
            if (running != cmd.name) {
                error = where(cmd) + "expect-scene " + cmd.name + ": the running scene is " +
                        (running.empty() ? "none" : running);
                return kExpectFailed;
            }
            break;
        }
        case Op::Press: {
            double px = 0, py = 0;
            if (target.findButton(cmd.name, px, py)) {
                tapAt(target, px, py);
            } else if (cmd.required) {
                error = where(cmd) + "press " + cmd.name + ": no such button is shown";
                return kExpectFailed;
            }
            break;
        }
        }
    }
    if (!over(target)) endLine_ = 0;
    return kDone;
}

}  // namespace silkora::desktop
