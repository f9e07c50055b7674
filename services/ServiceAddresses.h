#pragma once
// Where the servers that the host services talk to are. The maker's servers ship at https
// addresses of their own:
//   game data  https://data.quillvane.example/   statistics "api/logStat", subscriptions
//                                                "api/subscribe", install reports "/api/logInstall"
//   store      https://store.quillvane.example/  the synced device store: fetch and data posts
//                                                at "/", event posts at "/event"
//   more games https://games.quillvane.example/  the more-games page at "v/2/<platform>/..."
//   coins      https://coins.quillvane.example/  the coins calls "api/<call>"
//   daily      the game-data server's "daily_level/": manifests "<game>/", files "<game>/<name>"
// setServicesBaseUrl moves every maker server below one base address B (a local qvserver, a
// test server), each at its own path:
//   game data  B/api/logStat?..., B/api/subscribe?..., B/api/logInstall
//   store      B/dso/ (fetch and data posts), B/dso/event
//   more games B/v/2/<platform>/<app id>/...
//   coins      B/coins/api/<call>
//   daily      B/daily_level/<game>/...
// The install referral's store partner is not the maker's and has a setter of its own.
//
// A base is https, or plain http to this machine only (127.0.0.0/8, localhost, ::1); any
// other address is refused (logged) and the previous base stays. Paths join their base with
// exactly one "/" between them.
#include <string>
#include <string_view>

namespace services {

// False when refused.
[[nodiscard]] bool setServicesBaseUrl(std::string_view url);
// Back to the shipped addresses.
void resetServicesBaseUrl();

// The game-data server's base address, and a path below it.
std::string gameDataBaseUrl();
std::string gameDataUrl(std::string_view path);
// The synced store server's base address, and a path below it.
std::string storeBaseUrl();
std::string storeUrl(std::string_view path);

// The more-games server's base address (the store context's moreGamesBaseURL).
std::string moreGamesBaseUrl();
// The coins server's base address, and a path below it.
std::string coinsBaseUrl();
std::string coinsUrl(std::string_view path);
// The daily-level files' base address (the game-data server's "daily_level/").
std::string dailyLevelBaseUrl();
// A path on the house-advert server (shipped: https://www.quillvane.example/; with a base B,
// B/<path>), for the store context's inGameAdURL.
std::string advertServerUrl(std::string_view path);

// The install referral partner's server (shipped: https://www.appebee.example/). False when
// refused; an empty url restores the shipped one.
[[nodiscard]] bool setReferralPartnerBaseUrl(std::string_view url);
std::string referralPartnerUrl(std::string_view path);

// base and path with exactly one "/" between them ("https://a/" + "/" gives "https://a/").
std::string joinUrl(std::string_view base, std::string_view path);
// https with a host, or http to this machine.
bool isAllowedServerUrl(std::string_view url);

}  // namespace services
