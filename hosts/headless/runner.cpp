/*
 * Turns script lines into calls on the game and what happens into trace lines. A line is parsed,
 * the game is launched if it has not been, and the command runs; the records it causes come back
 * through the listener set in the constructor, which indexes them for later `expect` lines and
 * emits them as events. The first failed line ends `runAll`.
 */
#include "hosts/headless/runner.h"

#include "hosts/headless/expectation.h"
#include "hosts/headless/script_reader.h"

namespace headless {

namespace {
const char* kindName(Record::Kind kind) {
    switch (kind) {
    case Record::Kind::Scene: return "scene";
    case Record::Kind::Transition: return "transition";
    case Record::Kind::Music: return "music";
    case Record::Kind::Sound: return "sound";
    case Record::Kind::Ad: return "ad";
    case Record::Kind::Log: return "log";
    case Record::Kind::State: return "state";
    }
    return "?";
}
} // namespace

Runner::Runner(std::function<void(const std::string&)> out, std::string assets)
    : out_(std::move(out)), assets_(std::move(assets)) {
    // Records are indexed before their event goes out. The listener holds `this`, so the runner
    // must stay where it was built.
    game_.onRecord([this](const Record& r) {
        sinceLastRun_.add(r);
        sinceLaunch_.add(r);
        JsonObject event;
        event.add("event", kindName(r.kind));
        switch (r.kind) {
        case Record::Kind::Scene: event.add("name", r.text); break;
        case Record::Kind::Transition:
            event.add("kind", r.op).add("seconds", r.value.value_or(0));
            break;
        case Record::Kind::Music:
        case Record::Kind::Sound:
            event.add("op", r.op);
            if (!r.text.empty()) event.add("file", r.text);
            if (r.loop) event.add("loop", *r.loop);
            if (r.id) event.add("id", *r.id);
            if (r.value) event.add("value", *r.value);
            break;
        case Record::Kind::Ad:
            event.add("kind", r.op);
            // The position is written as a whole number; any fraction is dropped.
            if (r.value) event.add("position", long(*r.value));
            break;
        case Record::Kind::Log:
            if (!r.tag.empty()) event.add("tag", r.tag);
            event.add("line", r.text);
            break;
        case Record::Kind::State:
            event.add("MUSIC", r.state.music).add("isBack", r.state.isBack);
            event.add("Day", r.state.day).add("DoneLevelArrow", r.state.doneLevelArrow);
            break;
        }
        emit(event);
    });
}

// The event needs at least one member, or the joined line would end in a stray comma. For example,
// {"step":3,"t":0.5} loses its last brace, {"event":"shot"} its first, and a comma joins them.
void Runner::emit(JsonObject& event) {
    JsonObject line;
    line.add("step", game_.step()).add("t", game_.seconds());
    std::string body = event.str();
    std::string head = line.str();
    head.pop_back(); // join the two objects: {"step":..,"t":.., <event fields>}
    out_(head + "," + body.substr(1));
}

void Runner::error(long line, const std::string& message) {
    JsonObject event;
    event.add("event", "error").add("line", line).add("message", message);
    emit(event);
}

// Launching waits for the first command that needs the game, so that a `size` line can still
// choose the visible area.
void Runner::launchIfNeeded() {
    if (!game_.launched()) game_.launch(size_, assets_);
}

bool Runner::runLine(const std::string& text, long number) {
    const ParsedLine parsed = parseLine(text);
    if (!parsed.error.empty()) {
        error(number, parsed.error);
        return false;
    }
    // Blank and comment lines succeed here, before the launch and before the expect bookkeeping,
    // so they neither start the game nor split a run of expect lines.
    if (!parsed.command) return true;
    const Command& c = *parsed.command;
    if (c.op == Op::Size) {
        if (game_.launched()) {
            error(number, "size must come before the first step");
            return false;
        }
        size_ = {float(c.x), float(c.y)};
        return true;
    }
    // The first other command after a run of expects empties the span before it runs, so its own
    // records count for the next run. With tap, expect, expect, wait, both expects see the tap's
    // records and the wait starts anew.
    if (c.op != Op::Expect && inExpectRun_) {
        inExpectRun_ = false;
        sinceLastRun_.clear();
    }
    launchIfNeeded();
    const float x = float(c.x), y = float(c.y);
    switch (c.op) {
    case Op::Size: break;
    case Op::Wait: game_.wait(c.x); break;
    case Op::Steps: game_.steps(c.count); break;
    case Op::Down: game_.down(x, y, c.id); break;
    case Op::Move: game_.move(x, y, c.id); break;
    case Op::Up: game_.up(x, y, c.id); break;
    case Op::Tap: game_.tap(x, y); break;
    case Op::Background: game_.background(); break;
    case Op::Foreground: game_.foreground(); break;
    case Op::Key: game_.key(c.text, c.shift, c.phase); break;
    case Op::Pad: game_.pad(c.text, c.phase); break;
    case Op::Pause:
    case Op::Resume: game_.pause(c.op == Op::Pause); break;
    case Op::Set: game_.set(c.text, int(c.count)); break;
    case Op::Open:
        if (!game_.open(c.text)) {
            error(number, "no screen class " + c.text);
            return false;
        }
        break;
    case Op::Dump: {
        JsonObject event;
        event.add("event", "dump").add("scene", game_.screen()).raw("nodes", game_.dumpJson());
        emit(event);
        break;
    }
    // The event goes out with its status even when the shot fails, and the error line follows it.
    // Zero width means the script gave no size.
    case Op::Shot: {
        const std::string status = shot(c.text, int(c.x), int(c.y));
        JsonObject event;
        event.add("event", "shot").add("file", c.text);
        if (c.x > 0) event.add("width", c.x).add("height", c.y);
        event.add("status", status);
        emit(event);
        if (status != "ok") {
            error(number, "shot " + c.text + ": " + status);
            return false;
        }
        break;
    }
    case Op::Expect: {
        inExpectRun_ = true;
        // "never" looks at everything since launch; the others, "no" included, look only at the
        // current span.
        const auto why = unmet(c.expect, game_, c.expect.never ? sinceLaunch_ : sinceLastRun_);
        if (why) {
            error(number, *why);
            return false;
        }
        JsonObject event;
        event.add("event", "expect").add("line", number).add("what", describe(c.expect));
        emit(event);
        break;
    }
    }
    return true;
}

// Blank and comment lines are counted too, so the numbers in errors match the script's own lines.
int Runner::runAll(std::istream& in) {
    std::string line;
    for (long number = 1;; ++number) {
        switch (readLine(in, line)) {
        case LineRead::Line:
            if (!runLine(line, number)) return 1;
            break;
        // A script without commands still launches the game, so its trace shows what the launch
        // does.
        case LineRead::End: launchIfNeeded(); return 0;
        case LineRead::TooLong:
            error(number, "longer than " + std::to_string(kMaxLineLength) + " bytes");
            return 1;
        case LineRead::Failed: error(number, "cannot read the script"); return 2;
        }
    }
}

} // namespace headless
