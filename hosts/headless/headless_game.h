// The real game on the headless host: a virtual clock stepped on command, touches
// scripted by the caller, and recorders for music, sounds, ads, log lines, scene
// changes and the game state. Tests and the runner both drive the game through it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/key_controls.h"
#include "game/shell/definition.h"
#include "hosts/headless/script_reader.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace stage {
class Node;
class Scene;
} // namespace stage

namespace headless {

struct GameState {
    int music, isBack, day, doneLevelArrow;
    bool operator==(const GameState&) const = default;
};

struct Record {
    enum class Kind { Scene, Transition, Music, Sound, Ad, Log, State };
    Kind kind;
    long step;
    std::string op;   // music/sound: the operation; ad: banner, admob, chartboost; transition: kind
    std::string text; // scene: its name; music/sound: the file; log: the line
    std::string tag;  // log: the system log's tag, empty for the debug log
    std::optional<bool> loop;
    std::optional<unsigned> id;
    std::optional<double> value; // volumes, the banner's position, a transition's seconds
    GameState state{};
};

class HeadlessGame {
public:
    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // As a fresh process would (the host's launch starts every piece of the process's
    // state afresh, the game's among them).
    void launch(stage::Size visible = game::definition().designSize, std::string assets = {});
    bool launched() const { return launched_; }

    void steps(long n);
    void wait(double seconds);
    void down(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void up(float x, float y, int id = 0);
    void tap(float x, float y); // down, one step, up (delivered with the next step)
    void background();
    void foreground();
    // Keys and gamepad buttons, as the desktop and web hosts take them (KeyControls): by
    // the names browsers give keys ("Enter", "ArrowDown", "KeyP") and SDL gives a game
    // controller's buttons ("a", "start", "dpleft", "righttrigger").
    void key(const std::string& code, bool shift, KeyPhase phase = KeyPhase::PressAndRelease);
    void pad(const std::string& button, KeyPhase phase = KeyPhase::PressAndRelease);
    // The hosts' pause: the game in the background until it ends; touches that are down
    // are lifted as it starts. While paused, a touch that begins ends the pause instead.
    void pause(bool paused);
    bool paused() const;
    // The button the keys have the focus on; empty for none.
    const std::string& focused() const;
    void set(const std::string& name, int value);
    bool open(const std::string& className);

    long step() const;
    double seconds() const;
    GameState state() const;
    // The class name of the screen on stage.
    std::string screen() const;
    stage::Scene* scene() const;
    // A node of the screen on stage by name (the new screen's, during a transition).
    stage::Node* node(const std::string& name) const;
    // The node tree of the screen on stage, as JSON.
    std::string dumpJson() const;

    const std::vector<Record>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    // Off, records go only to the listener, and memory stays flat however long the run.
    void keepRecords(bool keep) { keepRecords_ = keep; }
    void onRecord(std::function<void(const Record&)> listener) { listener_ = std::move(listener); }
    // Records of a kind (and op, and text, where given).
    std::vector<Record> find(Record::Kind kind, const std::string& op = {},
                             const std::string& text = {}) const;
    std::vector<std::string> logLines() const;
    float musicVolume() const;
    float effectsVolume() const;

    static std::string defaultAssets();

private:
    struct Recorders;
    void control(std::optional<stage::KeyControls::Control> control, int source, KeyPhase phase);
    void liftTouches();
    void record(Record r);
    void reportStateIfChanged();
    void keep(const Record& r);

    std::unique_ptr<Recorders> recorders_;
    struct Controls; // the keys' focus, finger and pause, afresh at every launch
    std::unique_ptr<Controls> controls_;
    std::map<int, stage::Vec2> down_; // the script's touches that are down, where they are
    std::set<int> dropped_;           // the script's touches the game is not to hear
    std::vector<Record> records_;
    std::function<void(const Record&)> listener_;
    GameState lastState_{};
    bool launched_ = false;
    bool keepRecords_ = true;
};

} // namespace headless
