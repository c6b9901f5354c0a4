// fourteen-days: the game in a window. See --help.
#include "app/app_delegate.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/script_player.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The pictures and sounds: an installed copy beside the program, else the source tree's.
std::string findAssets() {
    if (const char* env = std::getenv("FOURTEEN_DAYS_ASSETS")) return env;
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const auto& candidate :
             {exe.parent_path() / "assets", exe.parent_path() / "../share/fourteen-days/assets"})
            if (std::filesystem::is_directory(candidate, error)) return candidate.string();
    }
    return FOURTEEN_DAYS_ASSETS_DIR;
}

} // namespace

int main(int argc, char** argv) {
    const desktop::Parsed parsed = desktop::parseOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fourteen-days: %s\nTry fourteen-days --help.\n",
                     parsed.error.c_str());
        return 2;
    }
    desktop::Options options = parsed.options;
    if (options.help) {
        std::fputs(desktop::kUsage, stdout);
        return 0;
    }
    if (options.host.assets.empty()) options.host.assets = findAssets();

    desktop::ScriptPlayer player;
    if (!options.play.empty()) {
        std::ifstream script(options.play);
        std::string error;
        if (!script) error = "cannot read it";
        if (error.empty()) player.load(script, &error);
        if (!error.empty()) {
            std::fprintf(stderr, "fourteen-days: --play %s: %s\n", options.play.c_str(),
                         error.c_str());
            return 2;
        }
        if (player.size() && !options.sizeGiven) options.host.visible = *player.size();
        player.setQuitWhenDone(options.quitAfterPlay);
    }
    stage::DesktopHost host;
    return host.run(game::nativeMain(), options.host, options.play.empty() ? nullptr : &player);
}
