#include "tests/robust/bot.h"

#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "game/shell/definition.h"

#include <cmath>
#include <map>
#include <vector>

namespace game::testing {
namespace {

// The buttons it looks for on each screen, the first visible one wins.
const std::map<std::string, std::vector<std::string>>& buttons() {
    static const std::map<std::string, std::vector<std::string>> table = {
        {"HelloWorld", {"playButton"}},
        {"NewsPaperScene", {"planNextButton", "newsNextButton"}},
        {"HowToPlayScene", {"exitButton"}},
        {"ThePlanScene", {"nextButton"}},
        {"DayLeftScene", {"nextButton"}},
        {"BustedScene", {"tryAgainButton", "menuButton"}},
        {"FinalDoneScene", {"nextButton"}},
    };
    return table;
}

bool isTask(const std::string& screen) {
    return game::findTask(screen) != nullptr;
}

constexpr long kTapEvery = 20;        // steps between taps on a menu
constexpr long kMenuSettle = 240;     // steps before the first tap: the reveals are over
constexpr long kSettle = 30;          // steps in which a new day's first touch is safe
constexpr float kNearTheWindow = 300; // design x where a watching guard is close to seeing
constexpr float kWorkX = 600, kWorkY = 300;

} // namespace

uint64_t Bot::random() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 7;
    seed_ ^= seed_ << 17;
    return seed_;
}

void Bot::step() {
    const std::string screen = game_.screen();
    if (screen != screen_) enter(screen);
    if (isTask(screen_))
        work();
    else
        walkMenus();
    game_.steps(1);
}

void Bot::enter(const std::string& screen) {
    if (fingerDown_) game_.up(kWorkX, kWorkY); // the old screen had it; the new one never will
    fingerDown_ = false;
    screen_ = screen;
    enteredAt_ = lastTap_ = game_.step();
    ++entered_[screen];
    busyButton_.clear();
    if (screen == "NewsPaperScene") {
        ++gamesStarted_;
        if (gameStart_) gameStart_();
    }
    if (screen == "HelloWorld" && chance(10)) busyButton_ = "howToPlayButton";
    if (screen == "BustedScene" && chance(10)) busyButton_ = "menuButton";
    if (isTask(screen)) {
        const uint64_t roll = random() % 100;
        day_ = roll < 70 ? Day::Careful : roll < 85 ? Day::Reckless : Day::Idle;
        ++days_[int(day_)];
    }
}

// A button that is on screen and big enough to hit.
stage::Node* Bot::tappable(const std::string& name) const {
    stage::Node* button = game_.node(name);
    if (!button || !button->visible()) return nullptr;
    const stage::Rect box = button->boundingBox();
    return box.size.width > 0 && box.size.height > 0 ? button : nullptr;
}

bool Bot::tapButton(const std::string& name) {
    stage::Node* button = tappable(name);
    if (!button) return false;
    const stage::Rect box = button->boundingBox();
    game_.tap(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
    lastTap_ = game_.step();
    return true;
}

void Bot::walkMenus() {
    if (game_.step() - lastTap_ < kTapEvery || game_.step() - enteredAt_ < kMenuSettle) return;
    lastTap_ = game_.step();
    if (!busyButton_.empty() && tapButton(busyButton_)) {
        busyButton_.clear();
        return;
    }
    auto found = buttons().find(screen_);
    if (found == buttons().end()) return;
    for (const std::string& name : found->second)
        if (tapButton(name)) return;
}

// A look is safe to work through until the guard nears the window; a touch that begins
// while he watches is a catch, so the finger goes down again only once he turns back.
// The criminal's visits never catch anyone.
void Bot::work() {
    if (tappable("nextButton")) {
        if (fingerDown_) game_.up(kWorkX, kWorkY);
        fingerDown_ = false;
        if (game_.step() - lastTap_ >= kTapEvery) tapButton("nextButton");
        return;
    }
    auto* guard = dynamic_cast<stage::Sprite*>(game_.node("guard"));
    if (!guard) return;
    const float ratio = stage::Stage::shared().visibleSize().width / 1024;
    const float x = guard->position().x / ratio;
    const std::string& picture = guard->picture();
    const bool looking =
        picture.rfind("inside_police", 0) == 0 || picture.rfind("stop_police", 0) == 0;
    const bool justStarted = game_.step() - enteredAt_ < kSettle;
    bool wantDown = false;
    switch (day_) {
    case Day::Careful:
        wantDown = fingerDown_ ? !looking || x < kNearTheWindow : justStarted || !looking;
        break;
    case Day::Reckless: wantDown = true; break;
    case Day::Idle: wantDown = false; break;
    }
    if (wantDown && !fingerDown_) game_.down(kWorkX, kWorkY);
    if (!wantDown && fingerDown_) game_.up(kWorkX, kWorkY);
    fingerDown_ = wantDown;
}

} // namespace game::testing
