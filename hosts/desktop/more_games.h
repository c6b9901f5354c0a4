// "More games" on the desktop: the game's more-games request (its Chartboost interstitial)
// opens the page named by --more-games in the system's browser. No page is built in.
#pragma once

#include "game/shell/ad_bridge.h"

#include <string>

namespace desktop {

// Only http and https addresses: the opener would take a file, or an option, as well.
bool isWebAddress(const std::string& url);

class MoreGames : public game::AdHost {
public:
    // `opener` is run with the URL as its one argument, through no shell.
    explicit MoreGames(std::string url, std::string opener = "xdg-open")
        : url_(std::move(url)), opener_(std::move(opener)) {}
    void banner(int) override {}
    void admobInterstitial() override {}
    void chartboostInterstitial() override;

private:
    std::string url_, opener_;
};

} // namespace desktop
