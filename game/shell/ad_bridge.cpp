/*
 * Passes ad requests to the host last given to setAdHost. The pointer is not owned, so the host
 * must outlive its use here.
 */
#include "game/shell/ad_bridge.h"

namespace game {
namespace {
AdHost* adHost = nullptr;
}

void setAdHost(AdHost* host) {
    adHost = host;
}

void showBannerAd(int position) {
    if (adHost) adHost->banner(position);
}

void showAdmobInterstitial() {
    if (adHost) adHost->admobInterstitial();
}

void showChartboostInterstitial() {
    if (adHost) adHost->chartboostInterstitial();
}

} // namespace game
