#pragma once
// The house-advert feed: GET /selector/ads/?d=<platform>&g=<game id>, an XML list
// <adverts><advert id="..." imageUrl="..." link="..."/>...</adverts> of the adverts an
// operator added for that platform (qvserver add-advert), oldest first, at most 100. The game
// id is accepted and not used. A platform without adverts gets an empty list.
#include <string>
#include <vector>

#include "server/http/Routes.h"
#include "server/storage/Storage.h"

namespace server {

constexpr std::size_t kMaxFeedAdverts = 100;

void addAdvertRoutes(RoutesTable& table, Storage& storage);

std::string advertFeed(const std::vector<AdvertRecord>& adverts);

}  // namespace server
