// The house-advert feed through real HTTP: the adverts an operator added through the command
// line, per platform, in order and escaped; a request without a platform is refused.
#include <gtest/gtest.h>

#include <sstream>

#include "server/adverts/AdvertRoutes.h"
#include "server/cli/Commands.h"
#include "tests/server/support/ServerFixture.h"

namespace {

class AdvertRoutes : public qvtest::ServerFixture {
  protected:
    int addAdvert(std::vector<std::string> args) {
        args.insert(args.begin(), {"--db", "sqlite:" + (dir / "server.db").string(), "add-advert"});
        std::ostringstream out, err;
        return server::runCommandLine(args, out, err);
    }
};

TEST_F(AdvertRoutes, FeedListsAPlatformsAdvertsInTheOrderAdded) {
    ASSERT_EQ(addAdvert({"--platform", "googleplay", "--id", "7", "--image-url",
                         "https://cdn.example/a.png", "--link", "market://details?id=a&b=1"}),
              0);
    ASSERT_EQ(addAdvert({"--platform", "googleplay", "--id", "8", "--image-url",
                         "http://cdn.example/\"b\".png", "--link", "https://x.example/"}),
              0);
    ASSERT_EQ(addAdvert({"--platform", "nook", "--id", "1", "--image-url",
                         "https://cdn.example/n.png", "--link", "nookdetails://1"}),
              0);
    // Refused: a picture that is no web address.
    EXPECT_NE(
        addAdvert({"--platform", "nook", "--id", "2", "--image-url", "../n.png", "--link", "x"}),
        0);
    struct Case {
        const char* path;
        int status;
        std::string body;
    };
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<adverts>\n";
    const Case cases[] = {
        {"/selector/ads/?d=googleplay&g=com.test.app", 200,
         head + "  <advert id=\"7\" imageUrl=\"https://cdn.example/a.png\" "
                "link=\"market://details?id=a&amp;b=1\"/>\n"
                "  <advert id=\"8\" imageUrl=\"http://cdn.example/&quot;b&quot;.png\" "
                "link=\"https://x.example/\"/>\n</adverts>\n"},
        {"/selector/ads/?d=nook&g=x", 200,
         head + "  <advert id=\"1\" imageUrl=\"https://cdn.example/n.png\" "
                "link=\"nookdetails://1\"/>\n</adverts>\n"},
        {"/selector/ads/?d=amazon", 200, head + "</adverts>\n"},
        {"/selector/ads/?g=x", 400, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto reply = running->client().Get(c.path);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        if (c.status != 200) continue;
        EXPECT_EQ(reply->get_header_value("Content-Type"), "application/xml; charset=utf-8");
        EXPECT_EQ(reply->body, c.body);
    }
}

TEST_F(AdvertRoutes, FeedHoldsAtMostAHundredAdverts) {
    for (int i = 0; i < 105; ++i)
        storage->addAdvert({"desktop", std::to_string(i), "https://cdn.example/p.png", "l", 0});
    const auto reply = running->client().Get("/selector/ads/?d=desktop");
    ASSERT_TRUE(reply);
    std::size_t count = 0;
    for (auto at = reply->body.find("<advert "); at != std::string::npos;
         at = reply->body.find("<advert ", at + 1))
        ++count;
    EXPECT_EQ(count, server::kMaxFeedAdverts);
    EXPECT_NE(reply->body.find("id=\"99\""), std::string::npos);
    EXPECT_EQ(reply->body.find("id=\"100\""), std::string::npos);
}

}  // namespace
