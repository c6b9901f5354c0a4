/*
 * Runs the game without a window and turns what it does into Records stamped with the step. launch
 * gives the host fresh recorders for sound, log and ads; scripted input then goes in through
 * methods such as down, key and steps, and what the game does comes back through record. The game
 * does not announce changes of its state, so that is compared with the last reported one before
 * other records and after steps and input. The stage and the game's state are shared by the whole
 * process, so two launched games would disturb each other.
 */
#include "hosts/headless/headless_game.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/progress_timer.h"
#include "engine/core/stage.h"
#include "engine/core/transition.h"
#include "engine/platform/control_names.h"
#include "engine/platform/headless/recording_audio.h"
#include "engine/platform/host.h"
#include "game/app_delegate.h"
#include "game/shell/ad_bridge.h"
#include "game/shell/definition.h"
#include "game/shell/game_state.h"

#include <charconv>
#include <cmath>

namespace headless {

using Kind = Record::Kind;

// The one object the host sees as audio, log and ad host. Its audio callback captures `this`, so
// it must stay at one address, which the unique_ptr in HeadlessGame gives it.
struct HeadlessGame::Recorders : stage::LogSink, game::AdHost {
    explicit Recorders(HeadlessGame& g)
        : game(g), audio([this](const stage::AudioRequest& r) {
              Record rec{r.music ? Kind::Music : Kind::Sound, stage::Stage::shared().step(), r.op,
                         r.file};
              rec.loop = r.loop;
              rec.id = r.id;
              // Requests without a value leave the record's own default in place.
              if (r.value) rec.value = *r.value;
              game.record(rec);
          }) {}
    void line(const std::string& text) override { add(Kind::Log, "", text); }
    void system(const std::string& tag, const std::string& text) override {
        // The tag marks a system line; logLines and the expect checks pass over lines that have
        // one.
        Record r{Kind::Log, stage::Stage::shared().step(), "", text, tag};
        game.record(r);
    }
    void banner(int position) override {
        Record r{Kind::Ad, stage::Stage::shared().step(), "banner"};
        r.value = position;
        game.record(r);
    }
    void admobInterstitial() override { add(Kind::Ad, "admob", ""); }
    void chartboostInterstitial() override { add(Kind::Ad, "chartboost", ""); }
    void add(Kind kind, std::string op, std::string text) {
        game.record({kind, stage::Stage::shared().step(), std::move(op), std::move(text)});
    }

    HeadlessGame& game;
    stage::RecordingAudio audio;
};

// Ties pausing and the keys together in a circle: keys ask the game to pause, the game tells the
// pacer, and the pacer calls back to lift the touches. The callbacks hold references to the game
// and to this object, so neither may move.
struct HeadlessGame::Controls {
    explicit Controls(HeadlessGame& game)
        : pacer([&game] { game.liftTouches(); }),
          keys([](stage::TouchPhase p, int id, stage::Vec2 at) { stage::host::touch(p, id, at); },
               [&game](bool paused) { game.pause(paused); },
               [this] { return pacer.holds(stage::FramePacer::Paused); }) {}
    // Has to stay above `keys`: members are built in this order, and a callback given to `keys`
    // reads the pacer.
    stage::FramePacer pacer;
    stage::KeyControls keys;
};

HeadlessGame::HeadlessGame()
    : recorders_(std::make_unique<Recorders>(*this)), controls_(std::make_unique<Controls>(*this)) {
}

HeadlessGame::~HeadlessGame() {
    // A game that was not launched leaves the host alone, as another one may be using it.
    if (!launched_) return;
    // Done while the recorders still exist, because the host was given pointers to them.
    stage::host::shutdown();
    game::setAdHost(nullptr);
}

std::string HeadlessGame::defaultAssets() {
    return stage::findAssets(game::definition().assets);
}

// Can be called again on the same object for a fresh start. The order counts: the old host goes
// first, then the recorders it pointed to, and the new ones must exist before the config takes
// their addresses.
void HeadlessGame::launch(stage::Size visible, std::string assets) {
    // Holds back state reports until the launch is over, so values the game is still setting up
    // are not recorded one by one.
    launched_ = false;
    stage::host::shutdown();
    // A new audio engine too: its volumes and effect ids start as a fresh process's do.
    recorders_ = std::make_unique<Recorders>(*this);
    controls_ = std::make_unique<Controls>(*this);
    down_.clear();
    // Touches left from an earlier run would otherwise swallow or end touches of the new one that
    // use the same ids.
    dropped_.clear();
    game::setAdHost(recorders_.get());
    stage::HostConfig config;
    config.visibleSize = visible;
    config.assets = assets.empty() ? defaultAssets() : std::move(assets);
    config.audio = &recorders_->audio;
    config.log = recorders_.get();
    // Sizes are all the game needs; pixels are decoded when a shot draws them.
    config.deferPixels = true;
    config.sceneObserver = {
        [this](stage::Scene* scene) {
            record({Kind::Scene, step(), "", scene->screenName()});
        },
        [this](stage::Transition* t) {
            Record r{Kind::Transition, step(), t->kind()};
            r.value = t->seconds();
            record(r);
        },
    };
    // The state the launch starts the game from; the game's own values are compared with
    // it once the launch has put them back to theirs.
    const game::StartingState& start = game::definition().start;
    Record initial{Kind::State, 0};
    // Sets the value later states are compared with. If the start has day 0 and the launch makes
    // it 1, the trace shows 0 at step 0 and then one record with 1.
    initial.state = lastState_ = {start.music, start.isBack, start.day, start.doneLevelArrow};
    record(initial);
    stage::setLogSink(config.log); // the entry point's first line goes to the trace too
    stage::host::launch(game::nativeMain(), config);
    // Set after the launch and before the report below, which does nothing while it is false.
    launched_ = true;
    reportStateIfChanged();
}

// A state change noticed now came before the event, so it is written first and the trace keeps
// cause before effect. State records skip the check and go straight to the trace.
void HeadlessGame::record(Record r) {
    if (r.kind != Kind::State) reportStateIfChanged();
    keep(r);
}

// With keepRecords_ off, a long run does not pile up records while the listener still hears each
// one; find and logLines then see just those kept earlier.
void HeadlessGame::keep(const Record& r) {
    if (keepRecords_) records_.push_back(r);
    if (listener_) listener_(r);
}

void HeadlessGame::reportStateIfChanged() {
    if (!launched_ || state() == lastState_) return;
    Record r{Kind::State, step()};
    // lastState_ is updated before keep calls the listener, so a listener that leads back here
    // does not report the same change twice. keep is used rather than record, which would call
    // this method again.
    r.state = lastState_ = state();
    keep(r);
}

// Runs up to n steps, fewer if the frame loop stops, and none when n is zero or negative. State is
// compared after each one, so a change is stamped with the step it happened in rather than the end
// of the run.
void HeadlessGame::steps(long n) {
    for (long i = 0; i < n; ++i) {
        if (!stage::host::step()) return; // the frame loop is stopped
        controls_->keys.stepped();
        reportStateIfChanged();
    }
}

void HeadlessGame::wait(double seconds) {
    steps(stage::secondsToSteps(seconds));
}

// While paused, a touch that begins ends the pause and is dropped, its moves and end too.
void HeadlessGame::down(float x, float y, int id) {
    if (!controls_->keys.pointerDown()) {
        dropped_.insert(id);
        return;
    }
    // The last known place is kept so that liftTouches can end the touch there.
    down_[id] = {x, y};
    stage::host::touch(stage::TouchPhase::Began, id, {x, y});
}
void HeadlessGame::move(float x, float y, int id) {
    if (dropped_.count(id)) return;
    // A move of an id that is not down is passed on but not remembered, or a pause would end a
    // touch that never began.
    if (auto held = down_.find(id); held != down_.end()) held->second = {x, y};
    stage::host::touch(stage::TouchPhase::Moved, id, {x, y});
}
void HeadlessGame::up(float x, float y, int id) {
    // erase both tests for the id and forgets it, so the next down with the same id counts as a
    // new touch.
    if (dropped_.erase(id)) return;
    down_.erase(id);
    stage::host::touch(stage::TouchPhase::Ended, id, {x, y});
}

// As a pause starts: the script's touches and the keys' finger lift where they are, and
// the script's own ends of them later are no news to the game.
void HeadlessGame::liftTouches() {
    // A finger put down at 100,200 and moved to 150,200 ends at 150,200. Its id then moves to
    // dropped_, where the script's later up finds it and goes no further.
    for (const auto& [id, at] : down_) {
        stage::host::touch(stage::TouchPhase::Ended, id, at);
        dropped_.insert(id);
    }
    down_.clear();
    controls_->keys.releaseAll();
}

void HeadlessGame::control(std::optional<stage::KeyControls::Control> control, int source,
                           KeyPhase phase) {
    if (!control) return; // a modifier alone
    // Down presses, Up releases, and PressAndRelease does both with one step between, so the game
    // gets a step with the control held. After a plain Down the control stays held until an Up
    // from the same source.
    if (phase != KeyPhase::Up) controls_->keys.control(*control, true, source);
    if (phase == KeyPhase::PressAndRelease) steps(1);
    if (phase != KeyPhase::Down) controls_->keys.control(*control, false, source);
    reportStateIfChanged();
}

void HeadlessGame::key(const std::string& code, bool shift, KeyPhase phase) {
    control(stage::keyControl(code, shift), stage::keySource(code), phase);
}

void HeadlessGame::pad(const std::string& button, KeyPhase phase) {
    control(stage::padControl(button), stage::padSource(0, stage::standardPadIndex(button)), phase);
}

// The pacer holds the paused flag, and paused() reads it back from there, so there is no second
// copy to keep in step.
void HeadlessGame::pause(bool paused) {
    controls_->pacer.setAway(stage::FramePacer::Paused, paused);
    reportStateIfChanged();
}

bool HeadlessGame::paused() const {
    return controls_->pacer.holds(stage::FramePacer::Paused);
}

const std::string& HeadlessGame::focused() const {
    return controls_->keys.focused();
}

// During a pause a tap only ends the pause: down drops the touch, the step runs, and up finds the
// id among the dropped ones.
void HeadlessGame::tap(float x, float y) {
    down(x, y);
    steps(1);
    up(x, y);
}

void HeadlessGame::background() {
    stage::host::enterBackground();
    reportStateIfChanged();
}

void HeadlessGame::foreground() {
    stage::host::enterForeground();
    reportStateIfChanged();
}

void HeadlessGame::set(const std::string& name, int value) {
    // An unknown name changes nothing and gives no sign of it, unlike open, which returns false.
    if (int* global = game::stateNamed(name)) *global = value;
    reportStateIfChanged();
}

bool HeadlessGame::open(const std::string& className) {
    stage::Scene* scene = game::sceneNamed(className);
    if (!scene) return false;
    stage::Stage::shared().replaceScene(scene);
    // Reports what the change of screen did to the state now, not after the next step.
    reportStateIfChanged();
    return true;
}

long HeadlessGame::step() const {
    return stage::Stage::shared().step();
}
double HeadlessGame::seconds() const {
    return stage::Stage::shared().seconds();
}
// Reads the game's globals afresh at each call and returns a copy, which is what makes comparing
// with lastState_ possible.
GameState HeadlessGame::state() const {
    return {MUSIC, isBack, Day, DoneLevelArrow};
}

// Can be null when no screen is up; screen() then gives an empty name and node() null.
stage::Scene* HeadlessGame::scene() const {
    return stage::Stage::shared().runner().screen();
}

std::string HeadlessGame::screen() const {
    stage::Scene* s = scene();
    return s ? s->screenName() : std::string();
}

stage::Node* HeadlessGame::node(const std::string& name) const {
    stage::Scene* s = scene();
    return s ? s->find(name) : nullptr;
}

// An empty op or text matches everything, so records whose text is empty cannot be asked for on
// their own. The results are copies, and stay good when more records come in.
std::vector<Record> HeadlessGame::find(Kind kind, const std::string& op,
                                       const std::string& text) const {
    std::vector<Record> out;
    for (const Record& r : records_)
        if (r.kind == kind && (op.empty() || r.op == op) && (text.empty() || r.text == text))
            out.push_back(r);
    return out;
}

std::vector<std::string> HeadlessGame::logLines() const {
    std::vector<std::string> lines;
    for (const Record& r : records_)
        if (r.kind == Kind::Log && r.tag.empty()) lines.push_back(r.text);
    return lines;
}

// Read from the recorders' audio engine, which launch replaces, so volumes do not carry over from
// one launch to the next.
float HeadlessGame::musicVolume() const {
    return recorders_->audio.musicVolume();
}
float HeadlessGame::effectsVolume() const {
    return recorders_->audio.effectsVolume();
}

} // namespace headless
