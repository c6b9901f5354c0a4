// fourteen-days: the game in a window. See --help.
#include "game/app_delegate.h"
#include "game/shell/ad_bridge.h"
#include "game/shell/definition.h"
#include "hosts/desktop/more_games.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/play_recording.h"
#include "hosts/desktop/script_player.h"
#include "pause_cover.h"
#include "window_icon.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// Returns 2, the same status as a bad option, so that a caller can report and leave main in one
// statement.
int refuse(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "%s: %s: %s\n", game::definition().programName, what.c_str(), why.c_str());
    return 2;
}

// Equal strings match even when no such file exists. Otherwise the file system decides, so "a.txt"
// and "./a.txt" match once the file is there. Passing `error` keeps a failed lookup from throwing;
// it then counts as not the same.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

} // namespace

int main(int argc, char** argv) {
    const desktop::Parsed parsed = desktop::parseOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\nTry %s --help.\n", game::definition().programName,
                     parsed.error.c_str(), game::definition().programName);
        return 2;
    }
    desktop::Options options = parsed.options;
    options.host.iconPng.assign(std::begin(kWindowIconPng), std::end(kWindowIconPng));
    options.host.pauseCoverPng.assign(std::begin(kPauseCoverPng), std::end(kPauseCoverPng));
    options.host.pulseSounds.assign(game::definition().pulseSounds.begin(),
                                    game::definition().pulseSounds.end());
    // Answered before the assets are looked for, so the help text needs no asset folder.
    if (options.help) {
        std::fputs(desktop::kUsage, stdout);
        return 0;
    }
    // The search runs only when no folder was given; a given folder with a fault ends the program
    // instead of falling back to the search.
    if (options.host.assets.empty()) {
        options.host.assets = stage::findAssets(game::definition().assets);
    } else if (const std::string fault = stage::assetFolderFault(options.host.assets);
               !fault.empty()) {
        return refuse("--assets " + options.host.assets, fault);
    }

    desktop::ScriptPlayer player;
    if (!options.play.empty()) {
        std::ifstream script(options.play);
        std::string error;
        if (!script) error = "cannot read it";
        if (error.empty()) player.load(script, &error);
        if (!error.empty()) return refuse("--play " + options.play, error);
        // The script's touches are in its game's coordinates.
        if (player.size()) options.host.visible = *player.size();
        // A size given in the options wins for the window, while the visible area follows the
        // script either way.
        if (player.size() && !options.sizeGiven) options.host.window = *player.size();
        player.setQuitWhenDone(options.quitAfterPlay);
    }
    // Declared at this level because the ad host is kept as a plain pointer: the object has to
    // last through the run.
    std::optional<desktop::MoreGames> moreGames;
    if (!options.moreGames.empty()) game::setAdHost(&moreGames.emplace(options.moreGames));
    stage::DesktopHost host;
    desktop::PlayRecording recording;
    if (!options.record.empty()) {
        // Checked before the recording is opened, so the script being played is never opened as
        // the output.
        if (!options.play.empty() && sameFile(options.play, options.record))
            return refuse("--record " + options.record, "that is the script --play plays");
        if (!recording.open(options.record, options.host.visible))
            return refuse("--record " + options.record, "cannot write it");
        host.listen(&recording);
        player.recordInto(&recording);
    }
    // A null player means that no script was asked for.
    const int status =
        host.run(game::nativeMain(), options.host, options.play.empty() ? nullptr : &player);
    // An incomplete recording is only reported; the exit status stays that of the run.
    if (!options.record.empty() && host.windowShown() && !recording.kept())
        std::fprintf(stderr, "%s: cannot write %s: the recording is incomplete\n",
                     game::definition().programName, options.record.c_str());
    if (status == stage::kExitNoWindow)
        std::fprintf(stderr,
                     "%s: without a display, play it headless (%s-headless SCRIPT) or in the "
                     "web build\n",
                     game::definition().programName, game::definition().programName);
    // Clears the pointer while `moreGames` still exists, since the object is destroyed when main
    // returns.
    game::setAdHost(nullptr);
    return status;
}
