#pragma once
// The more-games server's page: GET /v/2/<platform>/<app id>/ (and with a developer segment
// before the last "/"), a small HTML page of the pack's three games whose links are the
// platform's store links, and a way back through the close link "WRAPPER://CLOSE/" (close links are
// read in any letter case).
#include <optional>
#include <string>
#include <string_view>

#include "server/http/Routes.h"

namespace server {

void addMoreGamesRoutes(RoutesTable& table);

// The page for a path below /v/2/; nullopt when the path is not of the page's form.
std::optional<std::string> moreGamesPage(std::string_view path);

}  // namespace server
