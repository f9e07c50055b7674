/*
 * Tests the statistics client from the request it sends to the callback it runs. Most tests let it
 * talk HTTP to a scripted loopback server and pump the loop until the request or its answer has
 * arrived, then compare the decoded query, the callback values or the trace. The combo-game tests
 * replace the transport instead, so that the harness clock alone decides the play times. Apart
 * from the test of early calls, each one calls init first, since the client refuses to send before
 * it.
 */
#include "services/QVGameDataAPI.h"

#include <gtest/gtest.h>

#include <optional>

#include "ServicesFixture.h"
#include "runtime/core/Json.h"

namespace services::testing {
namespace {

using qvtest::ScriptedReply;
using runtime::Value;
using Pairs = runtime::NameValueList;

// Adds to the shared fixture a way to read the latest query and a way to run one stat call to its
// end.
class QVGameDataAPITest : public ServicesFixture {
  protected:
    // The query pairs of the last request, decoded once, in the order sent.
    Pairs lastQuery() { return runtime::decodeForm(server_.requests().back().query); }

    // Both fields can be set at once. That lets a test notice a client that runs both callbacks
    // for one call.
    struct Outcome {
        std::optional<Value> success;
        std::optional<Value> failure;
        bool done() const { return success || failure; }
    };
    // Scripts the reply, sends one stat and waits for either callback. The callbacks write into a
    // local by reference, so the wait must come before the return; the short extra pump gives a
    // second callback time to show up.
    Outcome logStatFor(ScriptedReply reply) {
        server_.script("/api/logStat", std::move(reply));
        Outcome out;
        // The lambdas are wrapped in Callback to get the reply as a parsed value; TextCallback
        // would deliver it as text.
        QVGameDataAPI::logStat(1, "",
                               QVGameDataAPI::Callback([&](const Value& v) { out.success = v; }),
                               QVGameDataAPI::Callback([&](const Value& v) { out.failure = v; }));
        EXPECT_TRUE(pumpUntil([&] { return out.done(); }));
        pumpFor(20);  // and nothing more
        return out;
    }
};

TEST_F(QVGameDataAPITest, StatCodeTableRequests) {
    // The numbers themselves travel in the "stat" field, so changing one changes what the server
    // receives.
    EXPECT_EQ(QVGameDataAPI::STAT_APP_STARTED, 1);
    EXPECT_EQ(QVGameDataAPI::STAT_APP_ERROR, 2);
    EXPECT_EQ(QVGameDataAPI::STAT_MOREGAMES_OPEN, 3);
    EXPECT_EQ(QVGameDataAPI::STAT_MOREGAMES_FOLLOW_LINK, 4);
    EXPECT_EQ(QVGameDataAPI::STAT_ADVERT_FOLLOW, 5);
    EXPECT_EQ(QVGameDataAPI::STAT_HANDLE_URL, 6);
    EXPECT_EQ(QVGameDataAPI::STAT_OPEN_APP_PURCHASE_PAGE, 7);
    EXPECT_EQ(QVGameDataAPI::STAT_GAME_PLAY, 8);
    EXPECT_EQ(QVGameDataAPI::STAT_ADVERT_VIEW, 9);
    EXPECT_EQ(QVGameDataAPI::STAT_COMBOGAME_LOAD, 31);
    EXPECT_EQ(QVGameDataAPI::STAT_COMBOGAME_UNLOAD, 32);

    QVGameDataAPI::init("com.app", "ref-dev 1", "googleplay");
    // The blank in the device id makes each case check the encoding as well.
    const Pairs base = {{"game_id", "com.app"}, {"device", "ref-dev 1"}, {"context", "googleplay"}};
    struct Case {
        int stat;
        const char* data;
    };
    // The list also holds codes without a constant above, such as 77: the client sends a number it
    // does not know unchanged.
    const Case cases[] = {
        {1, ""},
        {3, ""},
        {5, ""},  // an advert without id: no data key
        {5, "ad-17"},
        {6, "play.google.com/store/apps/details?id=a&b=c"},  // "&" and "=" add no key
        {7, "com.brenwick.ossenby"},
        {8, ""},
        {9, ""},
        {36, "juto-device"},
        {77, "a game's own"},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stat) + " " + c.data);
        QVGameDataAPI::logStat(c.stat, c.data);
        // Waits for exactly one more request each round. Otherwise back() could still return the
        // request of the case before.
        ASSERT_TRUE(requestsArrive(++sent));
        const auto request = server_.requests().back();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, "/api/logStat");
        EXPECT_TRUE(request.body.empty());
        // The order counts, because the lists are compared pair by pair: the three base fields,
        // then the stat, then the data if there is any.
        Pairs expected = base;
        expected.emplace_back("stat", std::to_string(c.stat));
        if (*c.data) expected.emplace_back("data", c.data);
        EXPECT_EQ(lastQuery(), expected);
    }
}

TEST_F(QVGameDataAPITest, SubscriptionKeepsThePlusSignAndSendsNameOnlyWhenGiven) {
    QVGameDataAPI::init("com.app", "ref", "amazon");
    QVGameDataAPI::subscribe("ann+news@mail.example", "Ann B");
    ASSERT_TRUE(requestsArrive(1));
    auto request = server_.requests().back();
    EXPECT_EQ(request.path, "/api/subscribe");
    // RFC 3986: the plus sign travels encoded, so no server reads it as a blank.
    EXPECT_NE(request.query.find("email=ann%2Bnews%40mail.example"), std::string::npos);
    EXPECT_EQ(lastQuery(), (Pairs{{"game_id", "com.app"},
                                  {"device", "ref"},
                                  {"context", "amazon"},
                                  {"email", "ann+news@mail.example"},
                                  {"name", "Ann B"}}));
    QVGameDataAPI::subscribe("b@mail.example");
    ASSERT_TRUE(requestsArrive(2));
    // "<absent>" is what the helper gives for a missing key, so an empty name must leave out the
    // key and not send it blank.
    EXPECT_EQ(decoded(lastQuery(), "name"), "<absent>");
}

TEST_F(QVGameDataAPITest, RepliesAndFailures) {
    QVGameDataAPI::init("com.app", "ref", "amazon");
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool success;
        const char* recordError;  // the failure record's "error", when the client made it
    };
    // A reply succeeds when the request went through and the body is JSON, not null and without an
    // "error" key. The key alone decides, even when it holds null, unlike in the coins client,
    // where "error": null comes with a success. A 503 fails whatever its body says.
    const Case cases[] = {
        {"object", ScriptedReply::text(R"({"ok":1})"), true, nullptr},
        {"empty array", ScriptedReply::text("[]"), true, nullptr},
        {"true", ScriptedReply::text("true"), true, nullptr},
        {"error key", ScriptedReply::text(R"({"error":"bad stat"})"), false, nullptr},
        {"error key holding null", ScriptedReply::text(R"({"error":null})"), false, nullptr},
        {"plain text", ScriptedReply::text("OK"), false, "the reply is not JSON"},
        {"empty body", ScriptedReply::text(""), false, "the reply is not JSON"},
        {"JSON null", ScriptedReply::text("null"), false, "the reply is JSON null"},
        {"server error", ScriptedReply::text(R"({"ok":1})", 503), false, "the request failed"},
        {"dropped", ScriptedReply::drop(), false, "the request failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = logStatFor(c.reply);
        EXPECT_EQ(out.success.has_value(), c.success);
        // Exactly one of the two callbacks runs for each reply.
        EXPECT_EQ(out.failure.has_value(), !c.success);
        if (!out.failure) continue;
        EXPECT_TRUE(out.failure->isMap());
        EXPECT_TRUE(out.failure->has("error"));
        // Only the start is compared, so the client may add details after it.
        if (c.recordError) {
            EXPECT_TRUE(out.failure->get("error").toString().starts_with(c.recordError))
                << out.failure->get("error").toString();
        } else {  // the whole reply
            // A refusal by the server is handed on whole, so the caller can read keys other than
            // "error" too. The helper took its own copy of the reply, which leaves the body here
            // intact for the comparison.
            EXPECT_EQ(runtime::toJsonText(*out.failure).value_or(""), c.reply.body);
        }
    }
}

TEST_F(QVGameDataAPITest, TextCallbacksGetTheReplyAsText) {
    QVGameDataAPI::init("com.app", "ref", "amazon");
    server_.script("/api/logStat", ScriptedReply::text(R"({"n":1})"));
    std::string success;
    // Naming TextCallback selects the overload that passes the reply on as JSON text.
    QVGameDataAPI::logStat(
        1, "", QVGameDataAPI::TextCallback([&](const std::string& s) { success = s; }), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !success.empty(); }));
    EXPECT_EQ(success, R"({"n":1})");
}

TEST_F(QVGameDataAPITest, AClosedPortReachesTheFailureCallback) {
    {
        // The server lives only in this block. Its address stays set as the base URL after the
        // port is closed, so the connection has nobody to answer it.
        qvtest::LoopbackServer gone;
        ASSERT_TRUE(setServicesBaseUrl(gone.url("/")));
    }
    QVGameDataAPI::init("com.app", "ref", "amazon");
    std::optional<Value> failure;
    QVGameDataAPI::subscribe("a@mail.example", "", nullptr,
                             QVGameDataAPI::Callback([&](const Value& v) { failure = v; }));
    ASSERT_TRUE(pumpUntil([&] { return failure.has_value(); }));
    EXPECT_TRUE(failure->get("error").toString().starts_with("the request failed"));
}

TEST_F(QVGameDataAPITest, CallsBeforeInitAreRefused) {
    // Both entry points go through the same check, each in its own try block so that the first
    // exception does not skip the second call.
    for (int which = 0; which < 2; ++which) {
        try {
            if (which == 0)
                QVGameDataAPI::logStat(1);
            else
                QVGameDataAPI::subscribe("a@x.example");
            FAIL() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "GameData API not initialized");
        }
    }
    // Pumps before counting, so that a request queued in spite of the exception would still be
    // seen.
    pumpFor(20);
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(QVGameDataAPITest, TheTraceNamesEachCallButNoIdsOrAddresses) {
    QVGameDataAPI::init("com.app", "ref-secret-id", "amazon");
    QVGameDataAPI::logStat(36, "juto-secret-id");
    QVGameDataAPI::subscribe("ann+news@mail.example", "Ann Private");
    ASSERT_TRUE(requestsArrive(2));
    pumpFor(20);
    // The ids are masked but their keys stay, so the trace still shows which fields were sent. The
    // game, the context and the stat are readable.
    EXPECT_TRUE(traceHas("[APICall] " + server_.url("/api/logStat") +
                         "?game_id=com.app&device=***&context=amazon&stat=36&data=***"));
    EXPECT_TRUE(traceHas("[APICall] " + server_.url("/api/subscribe") + "?"));
    // The address is looked for both plain and percent-encoded, because a traced URL would carry
    // the encoded form.
    for (const char* hidden : {"ann+news", "ann%2Bnews", "mail.example", "Private", "secret-id"})
        EXPECT_FALSE(anywhere(hidden)) << hidden;
}

// Turns each request into a line of game id, stat and, if present, data, for example "com.app 31
// g7". The game id comes first because these tests are mostly about which game a stat is counted
// under.
class ComboGameTest : public QVGameDataAPITest {
  protected:
    ComboGameTest() {
        QVGameDataAPI::setTransport([this](const QVGameDataAPI::Request& r, auto, auto) {
            std::string line = decoded(r.fields, "game_id") + " " + decoded(r.fields, "stat");
            if (const auto data = decoded(r.fields, "data"); data != "<absent>") line += " " + data;
            sent_.push_back(line);
        });
    }
    std::vector<std::string> sent_;
};

TEST_F(ComboGameTest, SingleModeSendsNothing) {
    // With false as the last argument, loading neither sends a stat nor changes the game id.
    QVGameDataAPI::init("com.app", "ref", "amazon", false);
    QVGameDataAPI::comboGameLoaded("g7");
    QVGameDataAPI::unloadComboGame();
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(QVGameDataAPI::gameId(), "com.app");
}

TEST_F(ComboGameTest, AGameQuitAfterWholeSecondsOnTheLoopClock) {
    QVGameDataAPI::init("com.app", "ref", "amazon", true);
    // Without a loaded game there is no play time to report, so the call does nothing.
    QVGameDataAPI::unloadComboGame();  // none loaded
    EXPECT_TRUE(sent_.empty());
    QVGameDataAPI::comboGameLoaded("g7");
    QVGameDataAPI::logStat(8);
    // 125900 ms are 125.9 s, reported as 125.
    harness_.advance(125900);
    QVGameDataAPI::unloadComboGame();
    QVGameDataAPI::logStat(1);
    // Load and unload are both counted under the app, not the game: the load is sent before the id
    // switches to g7, the unload after it has switched back. Only stat 8, logged in between,
    // carries g7.
    EXPECT_EQ(sent_, (std::vector<std::string>{"com.app 31 g7", "g7 8", "com.app 32 g7,125",
                                               "com.app 1"}));
    EXPECT_EQ(QVGameDataAPI::gameId(), "com.app");
}

TEST_F(ComboGameTest, ASecondLoadWithoutUnloadCountsUnderTheFirstGame) {
    QVGameDataAPI::init("com.app", "ref", "amazon", true);
    QVGameDataAPI::comboGameLoaded("g1");
    // Two spans of 59999 ms show that the second load restarts the clock. The unload reports 59 s;
    // counted from the first load it would be 119998 ms, or 119 s.
    harness_.advance(59999);
    QVGameDataAPI::comboGameLoaded("g2");
    harness_.advance(59999);
    QVGameDataAPI::unloadComboGame();
    // The second load is sent while g1 is still current, so it appears under g1, and g1 gets no
    // unload stat. The final unload returns to the app's id and not to g1.
    EXPECT_EQ(sent_, (std::vector<std::string>{"com.app 31 g1", "g1 31 g2", "com.app 32 g2,59"}));
    const auto& lines = trace_.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "[QVGameDataAPI] Bad game switch, no unload called for previous combo "
                         "game."),
              1);
}

}  // namespace
}  // namespace services::testing
