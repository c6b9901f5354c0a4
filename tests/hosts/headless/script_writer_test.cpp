// A play recorded as a script of the headless runner replays exactly: the same scenes,
// sounds, states and log lines at the same steps.
#include "hosts/headless/headless_game.h"
#include "hosts/headless/runner.h"
#include "hosts/headless/script_writer.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using headless::HeadlessGame;
using headless::Record;
using stage::TouchPhase;

// Plays a list of events on a live HeadlessGame while a ScriptWriter notes the same input, then
// runs the written script in a Runner and compares what the two games recorded. An Event is either
// a number of steps to run or one input, and only the fields its kind needs are filled in.
// playAndRecord() gives the writer the game's step number with each input, and from the
// differences the writer works out the `steps` lines. describe() flattens a record to text, so a
// difference in step, sound, state or log line shows up as a readable mismatch.
struct Event {
    enum What { Steps, Touch, Background, Foreground } what;
    long steps = 0;
    TouchPhase phase = TouchPhase::Began;
    int id = 0;
    stage::Vec2 at{};
};

Event steps(long n) {
    return {Event::Steps, n};
}
// The values are matched to the fields by position, so the 0 stands for the unused step count and
// the order must follow the struct.
Event touch(TouchPhase p, float x, float y, int id = 0) {
    return {Event::Touch, 0, p, id, {x, y}};
}

// Plays the events on the game and records them the way the desktop host does.
std::string playAndRecord(HeadlessGame& game, const std::vector<Event>& play, stage::Size size) {
    std::ostringstream script;
    headless::ScriptWriter recorder(script, size);
    game.launch(size);
    for (const Event& e : play) {
        switch (e.what) {
        // The writer is not told about steps. It learns of them from the step number that comes
        // with the next input, or from finish().
        case Event::Steps: game.steps(e.steps); break;
        case Event::Touch:
            // Recorded before the game acts on it, with the step the game is at now, so that the
            // replay delivers the touch at the same point between steps.
            recorder.touch(game.step(), e.phase, e.id, e.at);
            if (e.phase == TouchPhase::Began) game.down(e.at.x, e.at.y, e.id);
            if (e.phase == TouchPhase::Moved) game.move(e.at.x, e.at.y, e.id);
            if (e.phase == TouchPhase::Ended) game.up(e.at.x, e.at.y, e.id);
            break;
        case Event::Background:
            recorder.background(game.step());
            game.background();
            break;
        case Event::Foreground:
            recorder.foreground(game.step());
            game.foreground();
            break;
        }
    }
    // Without this the steps after the last input would be lost and the replay would stop early.
    recorder.finish(game.step());
    return script.str();
}

// Optional fields that are not set print as their defaults, so an absent loop and a false one look
// alike here. The step comes first, so the same sound one step late counts as a difference.
std::string describe(const Record& r) {
    std::ostringstream s;
    s << r.step << " " << int(r.kind) << " " << r.op << " " << r.text << " " << r.tag << " "
      << r.loop.value_or(false) << " " << r.id.value_or(0) << " " << r.value.value_or(0) << " "
      << r.state.music << r.state.isBack << r.state.day << r.state.doneLevelArrow;
    return s.str();
}

std::vector<std::string> describeAll(const std::vector<Record>& records) {
    std::vector<std::string> out;
    for (const Record& r : records) out.push_back(describe(r));
    return out;
}

} // namespace

TEST(PlayRecorder, WritesTheRunnersScriptWithStepsBetweenEvents) {
    std::ostringstream out;
    headless::ScriptWriter recorder(out, {1280, 720});
    recorder.touch(0, TouchPhase::Began, 0, {512, 384});
    recorder.touch(0, TouchPhase::Moved, 0, {512.25f, 383.5f});
    // 0.1f is written as 0.100000001: nine significant digits are enough to read back exactly the
    // same float, which an exact replay depends on.
    recorder.touch(30, TouchPhase::Ended, 0, {0.1f, 720});
    // Still step 30, like the touch before it, so no `steps` line comes between them.
    recorder.background(30);
    recorder.foreground(30);
    // A cancelled touch is written as a plain `up` with its finger's id. One step has passed since
    // the last event, 31 - 30, hence `steps 1` before it.
    recorder.touch(31, TouchPhase::Cancelled, 4, {1, 2});
    recorder.finish(100);
    recorder.finish(100); // nothing more to write
    std::istringstream lines(out.str());
    std::string line, body;
    std::getline(lines, line);
    // The script opens with a comment line. Only its first character is checked, and it stays out
    // of the body compared below.
    EXPECT_EQ(line[0], '#');
    while (std::getline(lines, line)) body += line + "\n";
    EXPECT_EQ(body, "size 1280 720\n"
                    "down 512 384 0\n"
                    "move 512.25 383.5 0\n"
                    "steps 30\n"
                    "up 0.100000001 720 0\n"
                    "background\n"
                    "foreground\n"
                    "steps 1\n"
                    "up 1 2 4\n"
                    "steps 69\n");
}

TEST(PlayRecorder, ARecordedPlayReplaysExactlyInTheRunner) {
    struct Case {
        const char* name;
        stage::Size size;
        std::vector<Event> play;
    };
    // The positions are given for a 1024 by 768 screen and scaled to this one by 1.25 and 0.9375,
    // so x 300 becomes 375 and y 130 becomes 121.875. The float divisors matter, as 1280 / 1024 in
    // integers would be 1.
    const float sx = 1280 / 1024.0f, sy = 720 / 768.0f;
    const Case cases[] = {
        {"sound off and on, then play, with a trip to the background",
         {1024, 768},
         {steps(100),
          touch(TouchPhase::Began, 877.3f, 69.7f),
          steps(3),
          touch(TouchPhase::Moved, 880.1f, 71.9f),
          steps(1),
          touch(TouchPhase::Ended, 880.1f, 71.9f),
          steps(20),
          {Event::Background},
          steps(50),
          {Event::Foreground},
          steps(2),
          touch(TouchPhase::Began, 877, 69),
          touch(TouchPhase::Ended, 877, 69),
          steps(30),
          touch(TouchPhase::Began, 300.5f, 248.25f),
          steps(1),
          touch(TouchPhase::Ended, 300.5f, 248.25f),
          steps(90)}},
        {"two fingers at once on a wide screen",
         {1280, 720},
         {steps(95), touch(TouchPhase::Began, 877 * sx, 69 * sy, 2),
          touch(TouchPhase::Began, 300 * sx, 130 * sy, 3), steps(1),
          touch(TouchPhase::Ended, 300 * sx, 130 * sy, 3),
          touch(TouchPhase::Ended, 877 * sx, 69 * sy, 2), steps(60)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame live;
        const std::string script = playAndRecord(live, c.play, c.size);

        // The trace lines are thrown away because the comparison uses the records kept by the
        // replay's own game.
        headless::Runner replay([](const std::string&) {});
        std::istringstream in(script);
        // A script that stopped early would make the comparisons below meaningless, so the test
        // ends here and prints it.
        ASSERT_EQ(replay.runAll(in), 0) << script;
        EXPECT_EQ(replay.game().step(), live.step());
        EXPECT_EQ(describeAll(replay.game().records()), describeAll(live.records())) << script;
        // The play did something worth replaying.
        EXPECT_FALSE(live.find(Record::Kind::Sound, "play", "Button.mp3").empty());
    }
}
