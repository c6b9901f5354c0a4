// The web build: the game in the page's canvas, its ad requests raised as page events
// ("fourteendays:banner" with the position in its detail, "fourteendays:admob-interstitial",
// "fourteendays:chartboost-interstitial") for a site to answer with a real ad network.
#include "engine/core/log.h"
#include "engine/platform/web/web_audio.h"
#include "engine/platform/web/web_host.h"
#include "engine/platform/web/web_page.h"
#include "game/app_delegate.h"
#include "game/shell/ad_bridge.h"
#include "game/shell/definition.h"

#include <string>

namespace {

class PageAds : public game::AdHost {
public:
    void banner(int position) override {
        stage::web::raisePageEvent("fourteendays:banner",
                                   "{\"position\":" + std::to_string(position) + "}");
    }
    void admobInterstitial() override {
        stage::web::raisePageEvent("fourteendays:admob-interstitial");
    }
    void chartboostInterstitial() override {
        stage::web::raisePageEvent("fourteendays:chartboost-interstitial");
    }
};

} // namespace

// The page passes its options as the program's arguments: --fill stretches the game over
// the whole canvas.
int main(int argc, char** argv) {
    static stage::web::ConsoleLog log;
    static stage::web::WebAudio audio;
    static PageAds ads;
    game::setAdHost(&ads);
    stage::setLogSink(&log); // the entry point's first line goes to the console too
    stage::web::WebOptions options;
    options.visible = game::definition().designSize;
    options.title = game::definition().title;
    if (argc > 1 && std::string(argv[1]) == "--fill") options.fit = stage::Fit::Fill;
    options.audio = &audio;
    options.log = &log;
    options.pulseSounds.assign(game::definition().pulseSounds.begin(),
                               game::definition().pulseSounds.end());
    stage::web::run(game::nativeMain(), options);
    return 0;
}
