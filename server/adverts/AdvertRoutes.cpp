#include "server/adverts/AdvertRoutes.h"

#include "server/text/TextChecks.h"

namespace server {

namespace {

std::string attribute(const std::string& value) {
    std::string out;
    for (const char c : value) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string advertFeed(const std::vector<AdvertRecord>& adverts) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<adverts>\n";
    for (const auto& a : adverts)
        xml += "  <advert id=\"" + attribute(a.advertId) + "\" imageUrl=\"" +
               attribute(a.imageUrl) + "\" link=\"" + attribute(a.link) + "\"/>\n";
    return xml + "</adverts>\n";
}

void addAdvertRoutes(RoutesTable& table, Storage& storage) {
    table.add({Method::Get,
               "/selector/ads/",
               0,
               [&storage](const ServerRequest& r) {
                   const auto platform = r.param("d");
                   if (!platform || platform->empty() || platform->size() > 64 ||
                       !isCleanText(*platform))
                       return Reply::text("a platform (d) is needed\n", 400);
                   return Reply{200, "application/xml; charset=utf-8",
                                advertFeed(storage.adverts(*platform, kMaxFeedAdverts))};
               },
               {}});
}

}  // namespace server
