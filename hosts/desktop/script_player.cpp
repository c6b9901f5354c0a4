/*
 * Turns a headless script into a flat list of commands, then feeds it to the desktop host a frame
 * at a time. Loading rewrites taps, whole key presses and waits into downs, steps and ups, so that
 * playing has a single way to let time pass. beginFrame sends commands until one needs steps and
 * returns how many; the host answers through stepsRan, and the script goes on once none are
 * pending. States and screens are changed directly in the game rather than through the host, so
 * they are written to the recording from here.
 */
#include "hosts/desktop/script_player.h"

#include "engine/core/clock.h"
#include "engine/core/stage.h"
#include "game/shell/definition.h"
#include "game/shell/game_state.h"
#include "hosts/desktop/options.h"

#include <cmath>
#include <cstdio>

namespace desktop {

using headless::Command;
using headless::Op;

// Meant to be called once per player, since commands are added to those already there. `error` is
// written just on failure, and the lines before the bad one stay loaded then, so a player whose
// load failed should not be played.
bool ScriptPlayer::load(std::istream& in, std::string* error) {
    std::string line;
    for (long number = 1;; ++number) {
        const headless::LineRead read = headless::readLine(in, line);
        if (read == headless::LineRead::End) return true;
        if (read != headless::LineRead::Line) {
            *error = read == headless::LineRead::Failed
                         ? "cannot read it"
                         : "line " + std::to_string(number) + ": longer than " +
                               std::to_string(headless::kMaxLineLength) + " bytes";
            return false;
        }
        const headless::ParsedLine parsed = headless::parseLine(line);
        if (!parsed.error.empty()) {
            *error = "line " + std::to_string(number) + ": " + parsed.error;
            return false;
        }
        // A line without a command is skipped but still counted, so an error names the line as an
        // editor numbers it.
        if (!parsed.command) continue;
        const Command& c = *parsed.command;
        if (c.op == Op::Size) {
            // Only playable commands count here, so a second size line before the first of them is
            // accepted and replaces the first.
            if (!commands_.empty()) {
                *error = "line " + std::to_string(number) + ": size must come first";
                return false;
            }
            if (!isGameSize(c.x, c.y)) {
                *error = "line " + std::to_string(number) + ": a window's size is " +
                         std::to_string(kMinGameSide) + " to " + std::to_string(kMaxGameSide) +
                         " a side";
                return false;
            }
            size_ = stage::Size{float(c.x), float(c.y)};
        } else if (c.op == Op::Tap) {
            // As the runner taps: down, one step, up.
            commands_.push_back({Op::Down, c.x, c.y});
            // The step gives the game a chance to see the finger down; without it, down and up
            // would be pushed in the same frame. The last value is the step count.
            commands_.push_back({Op::Steps, 0, 0, 1});
            commands_.push_back({Op::Up, c.x, c.y});
        } else if ((c.op == Op::Key || c.op == Op::Pad) &&
                   c.phase == headless::KeyPhase::PressAndRelease) {
            // As the runner presses: down, one step, up.
            Command down = c, up = c;
            // Both halves are copies, so they keep the key's or button's name and shift and differ
            // in phase alone.
            down.phase = headless::KeyPhase::Down;
            up.phase = headless::KeyPhase::Up;
            commands_.push_back(down);
            commands_.push_back({Op::Steps, 0, 0, 1});
            commands_.push_back(up);
        } else if (c.op == Op::Wait) {
            // The same conversion as HeadlessGame::wait, so a wait lasts as many steps here as in
            // the runner.
            commands_.push_back({Op::Steps, 0, 0, stage::secondsToSteps(c.x)});
        } else {
            commands_.push_back(c);
        }
    }
}

// Returns the steps the script wants now, 0 to run none this frame, or -1 once the script is over.
long ScriptPlayer::beginFrame(stage::DesktopHost& host) {
    if (pending_ > 0) {
        // While the script has the game away or paused no step runs: its steps count
        // real frames.
        if (away_ || host.paused()) {
            // stepsRan cannot count down here, as no steps are asked for, so a wait of 60 steps
            // lasts 60 frames. Otherwise a script that minimises the game, waits and restores it
            // would never reach the restore.
            --pending_;
            return 0;
        }
        // The rest of an earlier request: of 60 steps with 2 run, 58 are asked for.
        return pending_;
    }
    while (next_ < commands_.size()) {
        // Moves on before the command runs, so a return from inside the switch does not play it
        // again next frame.
        const Command& c = commands_[next_++];
        const stage::Vec2 at{float(c.x), float(c.y)};
        switch (c.op) {
        case Op::Steps:
            // Asked for in full the first frame: a key that ends a pause, pushed just now,
            // is not taken yet.
            pending_ = c.count;
            // A count of zero takes no frame, and the next command follows at once.
            if (pending_ > 0) return pending_;
            break;
        case Op::Down: host.pushTouch(stage::TouchPhase::Began, c.id, at); break;
        case Op::Move: host.pushTouch(stage::TouchPhase::Moved, c.id, at); break;
        case Op::Up: host.pushTouch(stage::TouchPhase::Ended, c.id, at); break;
        case Op::Background:
        case Op::Foreground:
            away_ = c.op == Op::Background;
            host.pushMinimise(away_);
            break;
        case Op::Set:
            if (int* global = game::stateNamed(c.text)) *global = int(c.count);
            if (recording_) recording_->stateSet(stage::Stage::shared().step(), c.text, c.count);
            break;
        case Op::Open:
            // An unknown screen is reported and the script goes on with the old one on stage.
            if (stage::Scene* scene = game::sceneNamed(c.text)) {
                stage::Stage::shared().replaceScene(scene);
                if (recording_) recording_->screenOpened(stage::Stage::shared().step(), c.text);
            } else {
                std::fprintf(stderr, "fourteen-days: no screen class %s\n", c.text.c_str());
            }
            break;
        case Op::Key: host.pushKey(c.text, c.phase == headless::KeyPhase::Down, c.shift); break;
        case Op::Pad: host.pushPad(c.text, c.phase == headless::KeyPhase::Down); break;
        case Op::Pause:
        case Op::Resume: host.setPaused(c.op == Op::Pause); break;
        // The shot shows this very step; with a screen's size, the whole window shows it.
        case Op::Shot: host.shotAfterDraw(c.text, c.x > 0); return 0;
        case Op::Dump:
        case Op::Expect: // checks of the headless game's records: the runner's business
        case Op::Size:
        case Op::Tap:
        case Op::Wait: break;
        }
    }
    // Reached with no command left and no step pending, and again on each later call.
    if (quitWhenDone_) host.quit();
    return -1;
}

// Kept from going below zero when more steps ran than were asked for, since done() waits for
// exactly zero.
void ScriptPlayer::stepsRan(long n) {
    pending_ = std::max(0L, pending_ - n);
}

} // namespace desktop
