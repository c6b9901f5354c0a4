/*
 * Decides whether an expect line holds and words the reason when it does not. RecordIndex is fed
 * records as they come and keeps the first of each sort; unmet looks there for sounds, log lines
 * and ads, which are over by the time they are asked about, and reads everything else from the
 * game as it stands at the call. An empty result means the expectation is met. The caller sets the
 * span searched by choosing when to clear the index it passes.
 */
#include "hosts/headless/expectation.h"

#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/platform/json.h"
#include "hosts/headless/json.h"

#include <cmath>

namespace headless {
namespace {

using Kind = Expectation::Kind;

// std::to_string would write 0.5 as 0.500000, so numbers in messages take the form the JSON output
// gives them.
std::string num(double value) {
    return JsonObject::number(value);
}

// A name other than the first three reads doneLevelArrow, so names have to be checked before they
// get here, and a new state needs its own line.
int stateValue(const GameState& s, const std::string& name) {
    if (name == "MUSIC") return s.music;
    if (name == "isBack") return s.isBack;
    if (name == "Day") return s.day;
    return s.doneLevelArrow;
}

// Sounds, log lines and ads: one of them since the previous expect, or none.
std::optional<std::string> recorded(const Expectation& e, const RecordIndex& records) {
    // Points into the index, so it is good until the index is cleared.
    const Record* found = nullptr;
    std::string what; // as in "expected WHAT" and "expected no WHAT"
    switch (e.kind) {
    case Kind::Sound:
        // With no name this looks up the empty text, under which add files whichever sound came
        // first.
        found = records.first(Record::Kind::Sound, "play", e.name);
        what = !e.name.empty() ? e.name : e.no ? "sound" : "a sound";
        break;
    case Kind::Log:
        // The whole line has to match, not a part of it.
        found = records.first(Record::Kind::Log, "", e.name);
        what = (e.no ? "log line " : "the log line ") + stage::jsonString(e.name);
        break;
    default:
        found = records.first(Record::Kind::Ad, e.name, "");
        what = (e.no ? "ad " : "an ad ") + e.name;
        break;
    }
    if (!e.no && !found)
        return "expected " + what + " since the previous expect, but there was none";
    // An unwanted sound reads, for example: expected no hit.wav since launch, but at step 120
    // there was "hit.wav". An ad is filed without text, so its op is shown instead.
    if (e.no && found)
        return "expected no " + what + (e.never ? " since launch" : " since the previous expect") +
               ", but at step " + std::to_string(found->step) + " there was " +
               stage::jsonString(found->text.empty() ? found->op : found->text);
    return std::nullopt;
}

std::optional<std::string> node(const Expectation& e, const HeadlessGame& game) {
    const stage::Node* n = game.node(e.name);
    const std::string expected = "expected node " + e.name + " " + e.property;
    // The one property a missing node meets, so it has to be tested before the null check below,
    // which fails the others.
    if (e.property == "absent")
        return n ? std::optional(expected + ", but it is on stage") : std::nullopt;
    if (!n) return expected + ", but " + game.screen() + " has no node of that name";
    if (e.property == "visible" && !n->visible()) return expected + ", but it is hidden";
    if (e.property == "hidden" && n->visible()) return expected + ", but it is visible";
    if (e.property == "picture") {
        // A node that is no sprite counts as showing an empty picture name, and so fails with a
        // message rather than a bad cast.
        const auto* sprite = dynamic_cast<const stage::Sprite*>(n);
        const std::string shown = sprite ? sprite->picture() : std::string();
        if (shown != e.text)
            return expected + " " + e.text + ", but it shows " + stage::jsonString(shown);
    }
    if (e.property == "at") {
        const stage::Vec2 p = n->position();
        // Each axis may be off by half a unit: for an expected x of 100, 100.5 passes and 100.6
        // does not.
        if (std::fabs(p.x - e.x) > 0.5 || std::fabs(p.y - e.y) > 0.5)
            return expected + " " + num(e.x) + " " + num(e.y) + ", but it is at " + num(p.x) + " " +
                   num(p.y);
    }
    return std::nullopt;
}

} // namespace

// try_emplace leaves an entry that is already there, so a sound played at steps 10 and 50 is
// reported at 10, and repeats take no more memory.
void RecordIndex::add(const Record& r) {
    auto keep = [&](const std::string& op, const std::string& text) {
        first_.try_emplace({r.kind, op, text}, r);
    };
    if (r.kind == Record::Kind::Sound && r.op == "play") {
        keep(r.op, r.text);
        // Filed a second time under no name, for an expect line that asks for a sound of whatever
        // file.
        keep(r.op, "");
    } else if (r.kind == Record::Kind::Log && r.tag.empty()) { // not the system log
        keep("", r.text);
    } else if (r.kind == Record::Kind::Ad) {
        keep(r.op, "");
    }
}

// The result stays valid while more records are added, since a std::map does not move its entries,
// but not after clear().
const Record* RecordIndex::first(Record::Kind kind, const std::string& op,
                                 const std::string& text) const {
    const auto found = first_.find({kind, op, text});
    return found == first_.end() ? nullptr : &found->second;
}

std::optional<std::string> unmet(const Expectation& e, const HeadlessGame& game,
                                 const RecordIndex& records) {
    switch (e.kind) {
    case Kind::Scene:
        if (game.screen() == e.name) return std::nullopt;
        return "expected scene " + e.name + ", but " +
               (game.screen().empty() ? std::string("no screen") : game.screen()) + " is on stage";
    case Kind::State: {
        const int value = stateValue(game.state(), e.name);
        if (value == e.x) return std::nullopt;
        return "expected " + e.name + " " + num(e.x) + ", but it is " + std::to_string(value);
    }
    case Kind::Sound:
    case Kind::Log:
    case Kind::Ad: return recorded(e, records);
    case Kind::Node: return node(e, game);
    case Kind::Focus:
        if (game.focused() == e.name) return std::nullopt;
        return "expected the focus on " + (e.name.empty() ? "no button" : e.name) +
               ", but it is on " + (game.focused().empty() ? "none" : game.focused());
    case Kind::Paused:
        // An x of 1 asks for a paused game, another value for one that is going on.
        if (game.paused() == (e.x == 1)) return std::nullopt;
        return game.paused() ? "expected the game going on, but it is paused"
                             : "expected the game paused, but it is going on";
    case Kind::Volume: {
        const double volume = e.name == "music" ? game.musicVolume() : game.effectsVolume();
        // The game's volumes are floats and the script's number a double: 0.7 as a float is off by
        // about 0.00000001, so an exact comparison would fail.
        if (std::fabs(volume - e.x) <= 1e-4) return std::nullopt;
        return "expected " + e.name + " volume " + num(e.x) + ", but it is " + num(volume);
    }
    }
    // Each case above returns, so this serves just a kind without a case, which counts as met.
    return std::nullopt;
}

// "never" is looked at before "no", since an expectation can have both flags set and has to come
// back as the stronger word.
std::string describe(const Expectation& e) {
    const std::string no = e.never ? "never " : e.no ? "no " : "";
    switch (e.kind) {
    case Kind::Scene: return "scene " + e.name;
    case Kind::State: return "state " + e.name + " " + num(e.x);
    case Kind::Sound: return no + (e.name.empty() ? "sound" : "sound " + e.name);
    case Kind::Log: return no + "log " + e.name;
    case Kind::Ad: return no + "ad " + e.name;
    case Kind::Node:
        if (e.property == "picture") return "node " + e.name + " picture " + e.text;
        if (e.property == "at") return "node " + e.name + " at " + num(e.x) + " " + num(e.y);
        return "node " + e.name + " " + e.property;
    case Kind::Volume: return "volume " + e.name + " " + num(e.x);
    case Kind::Focus: return "focus " + (e.name.empty() ? "none" : e.name);
    case Kind::Paused: return e.x == 1 ? "paused yes" : "paused no";
    }
    return {};
}

} // namespace headless
