/*
 * Serves the stored adverts of one platform as an XML list, with the query checked before the
 * storage is read.
 */
#include "server/adverts/AdvertRoutes.h"

#include "server/text/TextChecks.h"

namespace server {

// The values go through xmlAttribute(), as a raw quote or & in a link would break the XML. An
// empty list still gives the opening and closing tags.
std::string advertFeed(const std::vector<AdvertRecord>& adverts) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<adverts>\n";
    for (const auto& a : adverts)
        xml += "  <advert id=\"" + xmlAttribute(a.advertId) + "\" imageUrl=\"" +
               xmlAttribute(a.imageUrl) + "\" link=\"" + xmlAttribute(a.link) + "\"/>\n";
    return xml + "</adverts>\n";
}

void addAdvertRoutes(RoutesTable& table, Storage& storage) {
    table.add({Method::Get,
               "/selector/ads/",
               0,
               [&storage](const ServerRequest& r) {
                   const auto platform = r.param("d");
                   // The limit counts bytes: 64 pass, 65 give a 400 reply.
                   if (!platform || platform->empty() || platform->size() > 64 ||
                       !isCleanText(*platform))
                       return Reply::text("a platform (d) is needed\n", 400);
                   return Reply{200, "application/xml; charset=utf-8",
                                advertFeed(storage.adverts(*platform, kMaxFeedAdverts))};
               },
               {}});
}

}  // namespace server
