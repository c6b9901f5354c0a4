// fourteen-days: the game in a window. See --help.
#include "game/app_delegate.h"
#include "game/shell/identity.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/play_recording.h"
#include "hosts/desktop/script_player.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    const desktop::Parsed parsed = desktop::parseOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\nTry %s --help.\n", game::kProgramName, parsed.error.c_str(),
                     game::kProgramName);
        return 2;
    }
    desktop::Options options = parsed.options;
    if (options.help) {
        std::fputs(desktop::kUsage, stdout);
        return 0;
    }
    if (options.host.assets.empty()) options.host.assets = stage::findAssets(game::assetSearch());

    desktop::ScriptPlayer player;
    if (!options.play.empty()) {
        std::ifstream script(options.play);
        std::string error;
        if (!script) error = "cannot read it";
        if (error.empty()) player.load(script, &error);
        if (!error.empty()) {
            std::fprintf(stderr, "%s: --play %s: %s\n", game::kProgramName, options.play.c_str(),
                         error.c_str());
            return 2;
        }
        if (player.size() && !options.sizeGiven) options.host.visible = *player.size();
        player.setQuitWhenDone(options.quitAfterPlay);
    }
    stage::DesktopHost host;
    desktop::PlayRecording recording;
    if (!options.record.empty()) {
        if (!recording.open(options.record, options.host.visible)) {
            std::fprintf(stderr, "%s: cannot write %s\n", game::kProgramName,
                         options.record.c_str());
            return 1;
        }
        host.listen(&recording);
    }
    const int status =
        host.run(game::nativeMain(), options.host, options.play.empty() ? nullptr : &player);
    if (!host.windowShown())
        std::fprintf(stderr,
                     "%s: without a display, play it headless (%s-headless SCRIPT) or in the "
                     "web build\n",
                     game::kProgramName, game::kProgramName);
    return status;
}
