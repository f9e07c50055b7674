// The HTTP front: what it refuses before any handler runs, the rate limit, HTTPS.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/http/RateLimiter.h"
#include "tests/server/support/ServerFixture.h"
#include "tests/server/support/TlsFiles.h"

namespace {

using nlohmann::json;

// These tests drive the server's front through the fixture: wrong paths, methods and body sizes,
// the limit per address, and TLS. Tests that need other settings change a copy of the test options
// and call start() with them before they take a client. The limiter is also tested on its own,
// with time points passed in, so that refills need no waiting.
class HttpFront : public qvtest::ServerFixture {};

// A body that is not JSON gives a discarded value, for which contains() is false, so the callers'
// checks fail instead of throwing.
json errorOf(const httplib::Result& r) {
    EXPECT_TRUE(r);
    return r ? json::parse(r->body, nullptr, false) : json();
}

TEST_F(HttpFront, UnknownPathsAndMethodsGetJsonErrors) {
    auto c = running->client();
    struct Case {
        const char* name;
        httplib::Result reply;
        int status;
        bool body = true;  // a reply to HEAD has none
    };
    // The requests are sent while this array is being built, in the order written. The loop below
    // only examines the replies.
    Case cases[] = {
        {"unknown path", c.Get("/api/nothing"), 404},
        {"POST on a GET route", c.Post("/api/logStat", "", "text/plain"), 405},
        {"GET on a POST route", c.Get("/api/logInstall"), 405},
        {"HEAD on a GET route", c.Head("/api/logStat?game_id=g&device=d&context=c&stat=1"), 405,
         false},
        {"over the server's body limit",
         c.Post("/", std::string(300 * 1024, 'x'), "application/json"), 413},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(k.reply);
        EXPECT_EQ(k.reply->status, k.status);
        if (k.body) {
            EXPECT_TRUE(errorOf(k.reply).contains("error"));
        }
    }
    // The HEAD request carried a complete stat query, so a count of 0 shows that it did not run
    // the GET handler.
    EXPECT_EQ(storage->totals().statRows, 0);
}

TEST_F(HttpFront, AnAddressOverItsRateIsRefusedUntilItsBucketRefills) {
    auto options = qvtest::testOptions();
    // One token would take 1000 seconds to come back.
    options.ratePerSecond = 0.001;  // no refill within the test
    options.rateBurst = 3;
    start(options);
    auto c = running->client();
    const std::string stat = "/api/logStat?game_id=g&device=d&context=c&stat=1";
    // These three requests use up the burst, so the next one has to be refused whatever it asks
    // for.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.Get(stat)->status, 200);
    const auto refused = c.Get(stat);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->get_header_value("Retry-After"), "1");
    EXPECT_TRUE(errorOf(refused).contains("error"));
    // Only the three accepted requests left a row; the refused one did not reach storage.
    EXPECT_EQ(storage->totals().statRows, 3);
}

TEST(RateLimiter, EachAddressHasItsOwnBucketRefilledOverTime) {
    server::RateLimiter limiter(2, 2);  // two a second, two at once
    const auto t0 = server::RateLimiter::Clock::time_point{};
    EXPECT_TRUE(limiter.allow("a", t0));
    EXPECT_TRUE(limiter.allow("a", t0));
    EXPECT_FALSE(limiter.allow("a", t0));
    EXPECT_TRUE(limiter.allow("b", t0));
    // After 400 ms the bucket has regained 0.8 of a token, too little for a request. At 600 ms it
    // holds 1.2, so one passes. The refusal in between must not lose the part already regained, or
    // only 0.4 would be there.
    EXPECT_FALSE(limiter.allow("a", t0 + std::chrono::milliseconds(400)));
    EXPECT_TRUE(limiter.allow("a", t0 + std::chrono::milliseconds(600)));
    // A long pause refills no more than the bucket holds.
    const auto later = t0 + std::chrono::seconds(100);
    // 100 seconds at two a second would give 200 tokens, but the bucket stops at two, so the third
    // call is refused.
    EXPECT_TRUE(limiter.allow("a", later));
    EXPECT_TRUE(limiter.allow("a", later));
    EXPECT_FALSE(limiter.allow("a", later));

    // A rate of 0 turns the limit off: 100 calls at one instant pass although the burst is 1.
    server::RateLimiter open(0, 1);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(open.allow("a", t0));
}

TEST_F(HttpFront, WithACertificateAndKeyItServesHttps) {
    const auto files = qvtest::writeSelfSignedCertificate(dir);
    auto options = qvtest::testOptions();
    options.certFile = files.cert.string();
    options.keyFile = files.key.string();
    start(options);
    httplib::SSLClient tls("127.0.0.1", running->port());
    // The certificate is self-signed, so a client that verified it would refuse the connection.
    tls.enable_server_certificate_verification(false);
    const auto reply = tls.Get("/api/logStat?game_id=g&device=d&context=c&stat=1");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->body, R"({"success":true})");
    // Plain HTTP on the same port gets no reply.
    EXPECT_FALSE(running->client().Get("/api/logStat"));
}

TEST_F(HttpFront, ACertificateThatCannotBeLoadedStopsTheStart) {
    auto options = qvtest::testOptions();
    options.certFile = (dir / "missing.pem").string();
    options.keyFile = (dir / "missing.key").string();
    EXPECT_THROW(start(options), std::runtime_error);
    // With the key's path empty and the certificate's still set, the start must fail too and not
    // fall back to plain HTTP.
    options.keyFile.clear();
    EXPECT_THROW(start(options), std::runtime_error);
}

}  // namespace
