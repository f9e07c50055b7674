#pragma once
// The advertising server's routes: the interstitial network weights ("/api/network", the
// weights an operator set for the package and for every app) and the rewarded-video order
// ("/api/getRewardedAdOrder").
#include <string>
#include <vector>

#include "server/http/Routes.h"
#include "server/storage/Storage.h"

namespace server {

// The mode of a reply for which the operator set none.
inline constexpr const char* kDefaultNetworkMode = "admob";
// The rewarded order every reply gives.
const std::vector<std::string>& rewardedAdOrder();

// The storage must outlive the table.
void addAdRoutes(RoutesTable& table, Storage& storage);

}  // namespace server
