// The more-games page through real HTTP: the page's form of address, its store links by
// platform and its way back; other forms are not found.
#include <gtest/gtest.h>

#include "tests/server/support/ServerFixture.h"

namespace {

class MoreGamesRoutes : public qvtest::ServerFixture {};

TEST_F(MoreGamesRoutes, PageAnswersItsAddressFormWithThePlatformsStoreLinks) {
    struct Case {
        const char* path;
        int status;
        const char* link;  // one link the page holds
    };
    const Case cases[] = {
        {"/v/2/googleplay/com.quillvane.hiddenobjectpack/", 200,
         "https://play.google.com/store/apps/details?id=com.quillvane.velmora"},
        {"/v/2/amazon/com.quillvane.hiddenobjectpack/acme/", 200,
         "https://www.amazon.com/gp/mas/dl/android?p=com.quillvane.tarrowind"},
        {"/v/2/nook/com.quillvane.hiddenobjectpack/", 200, "nookdetails://com.quillvane.ossenby"},
        {"/v/2/desktop/com.test.app/", 200, "https://www.quillvane.example/games/velmora"},
        {"/v/2/desktop/com.test.app", 404, nullptr},  // no final "/"
        {"/v/2/desktop/", 404, nullptr},              // no app id
        {"/v/2/desktop/a/b/c/", 404, nullptr},        // one segment too many
        {"/v/2/desktop/%2e%2e/", 404, nullptr},       // not a plain segment
        {"/v/2/desk top/com.test.app/", 404, nullptr},
        {"/v/1/desktop/com.test.app/", 404, nullptr},  // another version
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto reply = running->client().Get(c.path);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        if (c.status != 200) continue;
        EXPECT_EQ(reply->get_header_value("Content-Type"), "text/html; charset=utf-8");
        EXPECT_NE(reply->body.find(std::string("href=\"") + c.link + "\""), std::string::npos)
            << reply->body;
        EXPECT_NE(reply->body.find("href=\"WRAPPER://CLOSE/\""), std::string::npos);
        EXPECT_NE(reply->body.find("<title>More games from Quillvane</title>"), std::string::npos);
    }
    // The log names the page's path and keeps no query.
    (void)running->client().Get("/v/2/desktop/com.test.app/?device=secret");
    const auto log = running->stopAndReadLog();
    EXPECT_NE(log.find("/v/2/desktop/com.test.app/"), std::string::npos);
    EXPECT_EQ(log.find("secret"), std::string::npos);
}

}  // namespace
