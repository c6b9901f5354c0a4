/*
 * Turns the command line into a Parsed value in one pass over the arguments. Defaults from the
 * game's definition go in first, so an option overwrites just what it names, and the first
 * argument that cannot be used fills `error` and ends the pass. What depends on two options at
 * once is settled after the pass, so options may come in either order. A caller has to look at
 * `error` before using the options, which may be half filled by then.
 */
#include "hosts/desktop/options.h"

#include "game/shell/definition.h"
#include "hosts/desktop/more_games.h"

#include <cstdlib>

namespace desktop {

// The numbers in this text are typed in, not taken from the game's definition: 1280/1024 gives the
// 1.25 and 720/768 the 0.94. A changed design size or a new option has to be carried over by hand.
const char* const kUsage =
    "usage: fourteen-days [OPTIONS]\n"
    "Plays Fourteen Days in a window. Hold the left mouse button (or a finger, or the\n"
    "space bar) to work. The arrow keys and Tab move between a screen's buttons, Enter\n"
    "presses one; Escape or P pauses, and any key, click or button goes on. A game\n"
    "controller's D-pad, A and Start do the same, and its right trigger (or A, where no\n"
    "button is picked) works. F11 switches full screen.\n"
    "\n"
    "  --size WxH        the window's size (default 1024x768, the size the art is drawn\n"
    "                    at). The game keeps its shape in any window, and in full\n"
    "                    screen: it plays in the largest 4:3 box the window has, with\n"
    "                    each screen's backdrop carried on into the bars beside it. A\n"
    "                    window larger than the screen opens smaller, in the same shape\n"
    "  --stretch         the game takes the window's shape instead, as on the phones it\n"
    "                    was made for: its size is the window's first size, and its art\n"
    "                    stretches to it (1280x720 draws it 1.25 times as wide and 0.94\n"
    "                    times as high)\n"
    "  --fill            stretch the game over the whole window, whatever shape the\n"
    "                    window takes, instead of keeping the game's shape in it\n"
    "  --fullscreen      start in full screen\n"
    "  --assets DIR      the folder of the game's pictures and sounds\n"
    "  --record FILE     write this play (touches, keys, minimising) as a script of the\n"
    "                    headless runner, to replay it with fourteen-days-headless FILE\n"
    "  --play FILE       play a script of the headless runner in the window (a recorded\n"
    "                    play, say), then carry on by hand; the game takes the script's\n"
    "                    size, and the window too unless --size gives it\n"
    "  --quit-after-play close the window when the --play script ends\n"
    "  --more-games URL  the page the game's more-games button opens in the browser\n"
    "                    (http or https; by default the button opens nothing)\n"
    "  --help            show this and exit\n"
    "\n"
    "Exit status: 0 played, 1 a shot or the recording could not be written, 2 a command\n"
    "line or a file it cannot use, 3 no window here (no display, or no GL), 4 the display\n"
    "went away during play (the recording keeps every step played).\n";

namespace {

// Takes "1280x720" as two decimal numbers around the first x, and leaves `size` alone unless the
// whole text is good, so a caller can pass in its default.
bool parseSize(const std::string& text, stage::Size& size) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
    char* end = nullptr;
    const long w = std::strtol(text.c_str(), &end, 10);
    // The first number must end exactly at the x: in "12ax720" strtol stops at the a, and the text
    // is refused.
    if (end != text.c_str() + x) return false;
    const long h = std::strtol(text.c_str() + x + 1, &end, 10);
    // Anything after the height is refused, such as the second x of "640x480x2".
    if (*end != '\0') return false;
    // strtol clamps a number too long for it to the limits of long, which this range check refuses
    // as it does zero and negative sides.
    if (!isGameSize(static_cast<double>(w), static_cast<double>(h))) return false;
    size = {float(w), float(h)};
    return true;
}

} // namespace

// The first element is already read as an option, so the program's own name must not be in `args`.
Parsed parseOptions(const std::vector<std::string>& args) {
    Parsed p;
    Options& o = p.options;
    o.host.window = game::definition().designSize;
    o.host.title = game::definition().title;
    o.host.program = game::definition().programName;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` past it, so that the loop does not
        // read it as an option too. An empty value is refused, which lets an empty string in
        // Options mean "not given". On false the error is set and the caller must leave the loop.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                p.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        // Help does not end the pass: a bad argument after it still sets `error`, so both can be
        // set at once.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--stretch") {
            o.stretch = true;
        } else if (a == "--fill") {
            o.host.fit = stage::Fit::Fill;
        } else if (a == "--fullscreen") {
            o.host.fullscreen = true;
        } else if (a == "--quit-after-play") {
            o.quitAfterPlay = true;
        } else if (a == "--size") {
            if (!value(text)) break;
            if (!parseSize(text, o.host.window)) {
                p.error = "--size wants WIDTHxHEIGHT, each " + std::to_string(kMinGameSide) +
                          " to " + std::to_string(kMaxGameSide) + " (like 1280x720), not " + text;
                break;
            }
            // Tells a size that was asked for from the default, even when the two are equal.
            o.sizeGiven = true;
        } else if (a == "--assets") {
            if (!value(o.host.assets)) break;
        } else if (a == "--record") {
            if (!value(o.record)) break;
        } else if (a == "--play") {
            if (!value(o.play)) break;
        } else if (a == "--more-games") {
            if (!value(o.moreGames)) break;
            if (!isWebAddress(o.moreGames)) {
                p.error = "--more-games wants an http:// or https:// address, not " + o.moreGames;
                break;
            }
        } else {
            p.error = "unknown option " + a;
            break;
        }
    }
    // Checked here because --play may come after --quit-after-play. An earlier error is kept,
    // since it is the one that stopped the pass.
    if (p.error.empty() && o.quitAfterPlay && o.play.empty())
        p.error = "--quit-after-play needs --play FILE";
    // Needs the final window size, so it waits for the end: --stretch with --size 1280x720 makes
    // the game 1280x720 in either order, while without --stretch the game keeps its design size
    // and just the window changes.
    o.host.visible = o.stretch ? o.host.window : game::definition().designSize;
    return p;
}

} // namespace desktop
