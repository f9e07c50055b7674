/*
 * Answers two GET routes: one turns the stored network weights into JSON, the other gives a fixed
 * list. networkWeights() checks the query first, then reads the shared and the package's own
 * record and puts both in the reply.
 */
#include "server/ads/AdRoutes.h"

#include <nlohmann/json.hpp>

#include "server/gamedata/GameDataRoutes.h"
#include "server/http/QueryFields.h"
#include "server/http/Replies.h"

namespace server {

namespace {

using nlohmann::json;

// Starting from an explicit array makes an empty record print as [] and not as null.
json entries(const NetworkWeights& weights) {
    json list = json::array();
    for (const auto& w : weights.weights)
        list.push_back({{"network", w.network}, {"weight", w.weight}});
    return list;
}

// c (platform), o (orientation) and d (device) are read but choose nothing; p picks the
// package's own weights.
Reply networkWeights(const ServerRequest& request, Storage& storage) {
    QueryFields fields(request);
    (void)fields.optional("c", GameDataLimits::kIdBytes);
    (void)fields.optional("o", GameDataLimits::kIdBytes);
    (void)fields.optional("d", GameDataLimits::kIdBytes);
    const auto package = fields.optional("p", GameDataLimits::kPackageBytes);
    // One check after the four reads covers them all, so storage is not asked for a request with a
    // fault.
    if (fields.fault()) return errorReply(*fields.fault());

    // The empty package name is the key of the weights for every app.
    const auto shared = storage.networkWeights("");
    const auto own = package ? storage.networkWeights(*package) : std::nullopt;
    json reply = json::object();
    std::optional<std::string> mode;
    // The package's mode wins, then the shared one, then the default: own without a mode and
    // shared with "all" gives "all".
    if (own) mode = own->mode;
    if (!mode && shared) mode = shared->mode;
    reply["network"] = mode.value_or(kDefaultNetworkMode);
    // The two lists are not merged; one without a record is left out of the reply.
    if (own) reply["packageNetworkWeights"] = entries(*own);
    if (shared) reply["defaultNetworkWeights"] = entries(*shared);
    return jsonReply(reply);
}

}  // namespace

const std::vector<std::string>& rewardedAdOrder() {
    static const std::vector<std::string> order = {"mediabrix", "hyprmx",   "supersonic",
                                                   "inmobi",    "adcolony", "testRewardVideoAd"};
    return order;
}

void addAdRoutes(RoutesTable& table, Storage& storage) {
    table.add({Method::Get,
               "/api/network",
               0,
               [&storage](const ServerRequest& r) { return networkWeights(r, storage); },
               {}});
    table.add({Method::Get,
               "/api/getRewardedAdOrder",
               0,
               [](const ServerRequest&) { return jsonReply(json(rewardedAdOrder())); },
               {}});
}

}  // namespace server
