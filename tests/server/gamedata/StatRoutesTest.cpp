// Statistics and newsletter subscriptions through real HTTP, with queries built by the
// client's own encoder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/net/UrlEncoding.h"
#include "tests/server/support/ServerFixture.h"

namespace {

using nlohmann::json;
using runtime::NameValueList;

// Queries go to /api/logStat and /api/subscribe as GET requests, and each test compares the JSON
// reply with what storage then holds. The tables of cases start from one shared set of ids and add
// or leave out single keys, so each refusal has one cause. A refused request must carry an "error"
// member and add no row. The last test reads the server's log instead of storage.
class StatRoutes : public qvtest::ServerFixture {
  protected:
    httplib::Result get(const std::string& path, const NameValueList& query) {
        return running->client().Get(path + "?" + runtime::buildQuery(query));
    }
    // Sends the target exactly as written, for characters whose escaping is itself under test.
    httplib::Result getRaw(const std::string& target) { return running->client().Get(target); }
};

const NameValueList kIds = {
    {"game_id", "com.quillvane.pack"}, {"device", "x1-2"}, {"context", "googleplay"}};

// Appends to a copy of kIds, which stays unchanged for the cases that use it directly, such as "no
// stat".
NameValueList with(NameValueList pairs) {
    NameValueList all = kIds;
    all.insert(all.end(), pairs.begin(), pairs.end());
    return all;
}

// Parsing without exceptions turns a malformed body into a discarded value and a missing reply
// into null. Neither is an object, so the callers' is_object() check stops the test in both cases.
json parse(const httplib::Result& r) {
    EXPECT_TRUE(r);
    return r ? json::parse(r->body, nullptr, false) : json();
}

// The expected stat and data are read only when stored is true. Data left at its default means the
// row must hold no data at all, which differs from an empty string.
struct StatCase {
    const char* name;
    NameValueList query;
    bool stored;
    std::int64_t stat = 0;
    std::optional<std::string> data = std::nullopt;
};

TEST_F(StatRoutes, EachStatIsOneRowOrAnErrorReply) {
    const std::vector<StatCase> cases = {
        {"stat 8: four keys", with({{"stat", "8"}}), true, 8},
        {"stat 5 with data", with({{"stat", "5"}, {"data", "advert-12"}}), true, 5, "advert-12"},
        {"empty data is no data", with({{"stat", "5"}, {"data", ""}}), true, 5},
        {"data with & and = adds no key",
         with({{"stat", "6"}, {"data", "play.google.com/store?id=a&referrer=b"}}), true, 6,
         "play.google.com/store?id=a&referrer=b"},
        {"a game's own code", with({{"stat", "-4"}}), true, -4},
        {"UTF-8 data", with({{"stat", "32"}, {"data", "g7,125 é"}}), true, 32, "g7,125 é"},
        {"no stat", kIds, false},
        {"stat not a number", with({{"stat", "eight"}}), false},
        {"stat with more after it", with({{"stat", "8x"}}), false},
        {"empty stat", with({{"stat", ""}}), false},
        {"no game id", {{"device", "d"}, {"context", "c"}, {"stat", "1"}}, false},
        {"no device", {{"game_id", "g"}, {"context", "c"}, {"stat", "1"}}, false},
        {"no context", {{"game_id", "g"}, {"device", "d"}, {"stat", "1"}}, false},
        {"device too long",
         {{"game_id", "g"}, {"device", std::string(129, 'd')}, {"context", "c"}, {"stat", "1"}},
         false},
        {"data not UTF-8", with({{"stat", "1"}, {"data", "\xff\xfe"}}), false},
        {"data with a NUL", with({{"stat", "1"}, {"data", std::string("a\0b", 3)}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one storage, so each checks the change in the count rather than the
        // count itself.
        const auto before = storage->totals().statRows;
        const auto reply = get("/api/logStat", c.query);
        const json body = parse(reply);
        ASSERT_TRUE(body.is_object());
        EXPECT_EQ(body.contains("error"), !c.stored);
        // Reading the reply is possible here because a missing one has already ended the test at
        // the is_object() check.
        EXPECT_EQ(reply->status, c.stored ? 200 : 400);
        EXPECT_EQ(storage->totals().statRows, before + (c.stored ? 1 : 0));
        if (!c.stored) continue;
        const auto row = storage->latestStats(1).at(0);
        EXPECT_EQ(row.stat, c.stat);
        EXPECT_EQ(row.data, c.data);
        // The row's time is compared with a constant, so this holds only while the fixture's
        // server does not take the time from the real clock.
        EXPECT_EQ(row.at, 1700000000);
    }
    // The refused cases added nothing, so the newest row is still that of "UTF-8 data", the last
    // stored case. Its ids are those of kIds.
    const auto row = storage->latestStats(1).at(0);
    EXPECT_EQ(row.gameId, "com.quillvane.pack");
    EXPECT_EQ(row.device, "x1-2");
    EXPECT_EQ(row.context, "googleplay");
}

// RFC 3986 queries carry a plus sign as itself: it is never read as a space.
TEST_F(StatRoutes, APlusSignInTheQueryStaysAPlusSign) {
    // The target is written by hand so that the plus sign travels unescaped.
    ASSERT_EQ(parse(getRaw("/api/logStat?game_id=g&device=d&context=c&stat=5&data=a+b")),
              json({{"success", true}}));
    EXPECT_EQ(storage->latestStats(1).at(0).data, "a+b");
}

struct SubscribeCase {
    const char* name;
    NameValueList query;
    bool stored;
};

TEST_F(StatRoutes, SubscriptionsCheckTheAddress) {
    const std::vector<SubscribeCase> cases = {
        {"plain", with({{"email", "ann@example.com"}}), true},
        {"plus sign and name", with({{"email", "ann+news@mail.example.org"}, {"name", "Ann"}}),
         true},
        {"no address", kIds, false},
        {"empty address", with({{"email", ""}}), false},
        {"no at sign", with({{"email", "ann.example.com"}}), false},
        {"no domain", with({{"email", "ann@"}}), false},
        {"one-label domain", with({{"email", "ann@localhost"}}), false},
        {"two at signs", with({{"email", "ann@@example.com"}}), false},
        {"space inside", with({{"email", "ann smith@example.com"}}), false},
        {"too long", with({{"email", std::string(250, 'a') + "@example.com"}}), false},
        {"no game id", {{"device", "d"}, {"context", "c"}, {"email", "ann@example.com"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = storage->totals().subscriptions;
        // As in the stat cases, a reply that is missing or is not JSON fails at the next check.
        const json body = parse(get("/api/subscribe", c.query));
        ASSERT_TRUE(body.is_object());
        EXPECT_EQ(body.contains("error"), !c.stored);
        EXPECT_EQ(storage->totals().subscriptions, before + (c.stored ? 1 : 0));
    }
    // Only the first two cases are stored and rows come newest first, so rows[0] is the address
    // with the plus sign and rows[1] the plain one. A name that was not sent is kept as no value,
    // not as an empty text.
    const auto rows = storage->latestSubscriptions(10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].email, "ann+news@mail.example.org");
    EXPECT_EQ(rows[0].name, "Ann");
    EXPECT_EQ(rows[1].name, std::nullopt);
}

TEST_F(StatRoutes, ASecondSubscriptionSucceedsAndIsKeptOnce) {
    // The repeat gets the same success reply as the first request, so a client cannot tell from it
    // that the address was already there.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(parse(get("/api/subscribe", with({{"email", "ann@example.com"}}))),
                  json({{"success", true}}));
    EXPECT_EQ(storage->totals().subscriptions, 1);
}

// The log has each request's path and status, never its query or the address.
TEST_F(StatRoutes, TheLogHoldsPathsAndStatusesOnly) {
    get("/api/subscribe", with({{"email", "secret.person@example.com"}}));
    get("/api/subscribe", with({{"email", "bad address@example.com"}}));
    get("/api/logStat", with({{"stat", "1"}, {"data", "private-data"}}));
    // The escaped "?" starts no query, so the address is part of the path itself. No route
    // matches, and the log must show "-" in place of such a path.
    getRaw("/api/logStat%3Femail=hidden@example.com");  // an escaped "?" in the path
    // The server is stopped to read its log, so every request has to come before this.
    const std::string log = running->stopAndReadLog();
    // The searched text runs from the method to the line's end, so a query after the path or
    // anything after the status would make it fail.
    EXPECT_NE(log.find("GET /api/subscribe 200\n"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /api/subscribe 400\n"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /api/logStat 200\n"), std::string::npos) << log;
    EXPECT_NE(log.find("GET - 404\n"), std::string::npos) << log;
    // The list holds pieces of the values sent, a key name, the "?" of a query and "%40", the
    // escaped form of "@", so an address logged in either form is found.
    for (const char* hidden :
         {"secret", "example.com", "%40", "bad", "private", "?", "game_id", "hidden"})
        EXPECT_EQ(log.find(hidden), std::string::npos) << hidden << " in:\n" << log;
}

}  // namespace
