#pragma once
// The host's own handling of the bridge commands a hosted module sends, before each goes on to
// the app controller: log lines, statistics, the house-advert banner and the interstitials
// banner requests bring, the connector's native adverts, store pages of other apps, pause and
// resume answers, the leaderboard and the combo-game statistics. The game host owns one and
// hands it every command of its callback (onGameApiEvent).
//
// inGameAd and lastAdShown are the host's own names for the banner and its interval.
#include <memory>
#include <string>

#include "runtime/core/Value.h"

namespace ads {
class InGameAd;
}

namespace host {

class GameWrapper;

class BridgeCommandHandler {
  public:
    // Banner requests bring an interstitial only when more than this has passed since the last.
    static constexpr double BANNER_INTERSTITIAL_GAP_MS = 45000;

    // Borrows the game host that owns it: its stage, module, services and controller.
    explicit BridgeCommandHandler(GameWrapper& host);
    explicit BridgeCommandHandler(GameWrapper&&) = delete;
    ~BridgeCommandHandler();
    BridgeCommandHandler(const BridgeCommandHandler&) = delete;
    BridgeCommandHandler& operator=(const BridgeCommandHandler&) = delete;

    // Acts on one command, then passes it on to the app controller through the game host's
    // signaller (in connector mode the more-games request goes no further).
    void handle(const std::string& command, const std::string& gameId,
                const runtime::ValueList& args);

    // Opens another app's store page (also the overlays' open-app action).
    void onOpenAppPurchasePage(const std::string& packageName);

    // Shuts the banner down, when there is one.
    void dropBanner();

    // The house-advert banner of the last "qvShowAd", if any.
    std::unique_ptr<ads::InGameAd> inGameAd;
    // Milliseconds since the app started at the last banner-driven interstitial.
    double lastAdShown = -50000;

  private:
    // Counts one event of the rating prompt, when the start-up created one.
    static void countRatingEvent();
    void showBanner(int x, int y);

    GameWrapper& host_;
};

}  // namespace host
