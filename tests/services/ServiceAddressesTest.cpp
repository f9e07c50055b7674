/*
 * Checks how service addresses are built and which base addresses are accepted. A path is joined
 * to a shipped address or to a base set at run time, and a refused base must leave the earlier one
 * in force. The bases are shared by the whole process, so the fixture puts them back after each
 * test.
 */
#include "services/ServiceAddresses.h"

#include <gtest/gtest.h>

#include "runtime/core/Log.h"

namespace services {
namespace {

class ServiceAddressesTest : public ::testing::Test {
  protected:
    // Runs even when an assertion ends a test early, so no base leaks into the next one. The
    // partner address has no reset function of its own; an empty text takes that role.
    ~ServiceAddressesTest() override {
        resetServicesBaseUrl();
        (void)setReferralPartnerBaseUrl("");
    }
};

TEST_F(ServiceAddressesTest, PathsJoinWithExactlyOneSlash) {
    struct Case {
        const char* base;
        const char* path;
        const char* joined;
    };
    const Case cases[] = {
        {"https://a.example/", "api/logStat", "https://a.example/api/logStat"},
        {"https://a.example", "api/logStat", "https://a.example/api/logStat"},
        {"https://a.example/", "/api/logInstall", "https://a.example/api/logInstall"},
        {"https://a.example//", "//event", "https://a.example/event"},
        {"https://a.example/dso/", "/", "https://a.example/dso/"},
        {"http://127.0.0.1:8080/qv", "", "http://127.0.0.1:8080/qv/"},
    };
    for (const auto& c : cases) EXPECT_EQ(joinUrl(c.base, c.path), c.joined) << c.base << c.path;
}

// As shipped, game data and store live on different hosts. One base replaces both, and the store
// then moves below "dso/" so that the two remain apart.
TEST_F(ServiceAddressesTest, ShippedAddressesUntilABaseIsSet) {
    EXPECT_EQ(gameDataUrl("api/logStat"), "https://data.quillvane.example/api/logStat");
    EXPECT_EQ(gameDataUrl("/api/logInstall"), "https://data.quillvane.example/api/logInstall");
    EXPECT_EQ(storeUrl("/"), "https://store.quillvane.example/");
    EXPECT_EQ(storeUrl("/event"), "https://store.quillvane.example/event");
    EXPECT_EQ(referralPartnerUrl("/web_services/google_play_notification.php"),
              "https://www.appebee.example/web_services/google_play_notification.php");

    ASSERT_TRUE(setServicesBaseUrl("http://127.0.0.1:8080"));
    EXPECT_EQ(gameDataUrl("api/subscribe"), "http://127.0.0.1:8080/api/subscribe");
    EXPECT_EQ(gameDataUrl("/api/logInstall"), "http://127.0.0.1:8080/api/logInstall");
    EXPECT_EQ(storeUrl("/"), "http://127.0.0.1:8080/dso/");
    EXPECT_EQ(storeUrl("/event"), "http://127.0.0.1:8080/dso/event");
    resetServicesBaseUrl();
    EXPECT_EQ(storeUrl("/"), "https://store.quillvane.example/");
}

// The whole host has to match: "127.0.0.1.example.com" only begins like the loopback address and
// is refused. An https address without a host is refused too.
TEST_F(ServiceAddressesTest, PlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://services.example.com/", true},
        {"http://127.0.0.1:9000/", true},
        {"http://localhost:9000", true},
        {"http://[::1]:9000/", true},
        {"http://services.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"ftp://127.0.0.1/", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A known base is set anew in each turn, so a refusal can be seen by its survival.
        ASSERT_TRUE(setServicesBaseUrl("https://before.example/"));
        // Created inside the loop, so the warning must come from this turn.
        runtime::LogCapture log;
        EXPECT_EQ(setServicesBaseUrl(c.url), c.accepted);
        // The empty text is the one case where the two setters differ: the partner setter accepts
        // it as a reset, the services setter refuses it.
        EXPECT_EQ(setReferralPartnerBaseUrl(c.url), c.accepted || !*c.url);
        if (!c.accepted) {
            EXPECT_EQ(gameDataUrl("x"), "https://before.example/x");  // the previous base stays
            EXPECT_TRUE(log.contains("only https, or plain http to this machine"));
        }
    }
}

}  // namespace
}  // namespace services
