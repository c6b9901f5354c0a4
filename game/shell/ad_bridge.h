// Advertising goes through the host: the game asks and carries on, never learning
// whether an ad was shown.
#pragma once

namespace game {

class AdHost {
public:
    virtual ~AdHost() = default;
    virtual void banner(int position) = 0;
    virtual void admobInterstitial() = 0;
    virtual void chartboostInterstitial() = 0;
};

void setAdHost(AdHost* host); // null: the requests go nowhere

void showBannerAd(int position);
void showAdmobInterstitial();
void showChartboostInterstitial();

} // namespace game
