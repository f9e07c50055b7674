/*
 * Drives WebLoader against a scripted server on this machine and checks both what the server
 * received and what the loader reported. A test scripts a path, builds a WebRequest, and pumps the
 * loop until a completion or an error has been recorded. Reports arrive through callbacks run by
 * the loop, so nothing is seen unless it is pumped. Tests that cancel, destroy or purge keep
 * pumping past the reply's delay to show that no report follows. Two further groups check the
 * address and timeout calculations without any transfer.
 */
#include "runtime/net/WebLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "runtime/core/Log.h"
#include "runtime/core/Owner.h"
#include "runtime/net/CurlTransfer.h"
#include "testing/LoopPump.h"
#include "testing/LoopbackServer.h"

using namespace runtime;
using qvtest::LoopbackServer;
using qvtest::ScriptedReply;

namespace {

// What one load reported, in order.
struct Outcome {
    std::vector<int> statuses;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    // Completion and error are kept apart so that a test can tell which of the two ended the load.
    std::optional<WebResponse> completed;
    std::optional<std::string> error;
    bool done() const { return completed || error; }
};

class WebLoaderTest : public ::testing::Test {
  protected:
    // The loop is shared through current(), so each test switches it to the manual clock and
    // TearDown resets it, keeping timers and pending work out of the next test.
    void SetUp() override { Loop::current().useManualClock(); }
    void TearDown() override { Loop::current().reset(); }

    // The callbacks hold a reference to out, so out must stay alive for as long as the loader can
    // still report.
    void watch(WebLoader& loader, Outcome& out) {
        loader.onHttpStatus = [&out](int s) { out.statuses.push_back(s); };
        loader.onProgress = [&out](std::uint64_t l, std::uint64_t t) {
            out.progress.emplace_back(l, t);
        };
        loader.onComplete = [&out](const WebResponse& r) { out.completed = r; };
        loader.onIoError = [&out](const std::string& m, const WebResponse&) { out.error = m; };
    }
    // The loader is local and lives until pumping ends; destroying it earlier would drop the
    // reports being waited for. If neither end arrives, the expectation fails and the unfinished
    // outcome is returned.
    Outcome run(WebRequest request) {
        WebLoader loader;
        Outcome out;
        watch(loader, out);
        loader.load(std::move(request));
        EXPECT_TRUE(pumpUntil([&] { return out.done(); }));
        return out;
    }
    LoopbackServer server;
};

}  // namespace

TEST_F(WebLoaderTest, GetSendsQueryVariablesAndHeadersInOrder) {
    server.script("/api/getOrder", ScriptedReply::text("hello"));
    WebRequest req(server.url("/api/getOrder?x=1"));
    req.variables = {{"b", "two words"}, {"a", "ü&="}};
    req.headers = {{"dso-juto", "dev1"}, {"dso-package", ""}, {"dso-ctx", "desktop"}};
    Outcome out = run(req);
    ASSERT_TRUE(out.completed);
    EXPECT_EQ(out.completed->text(), "hello");
    EXPECT_EQ(out.statuses, std::vector<int>{200});
    auto got = server.requests().at(0);
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.path, "/api/getOrder");
    // Variables are joined to the existing query with & and form encoded: the space becomes +, and
    // the & and = inside the value become %26 and %3D, so they cannot be read as separators.
    EXPECT_EQ(got.query, "x=1&b=two+words&a=%C3%BC%26%3D");
    // Just the dso- headers are compared, because the HTTP client may add its own. Their order and
    // the empty value must survive.
    std::vector<std::string> ours;
    for (const auto& [n, v] : got.headers)
        if (n.rfind("dso-", 0) == 0) ours.push_back(n + "=" + v);
    EXPECT_EQ(ours, (std::vector<std::string>{"dso-juto=dev1", "dso-package=", "dso-ctx=desktop"}));
}

TEST_F(WebLoaderTest, PostSendsFormVariablesOrRawBody) {
    WebRequest form(server.url("/api/logInstall"));
    form.method = "POST";
    // The value is the literal text %41, not an escape, so its percent sign is encoded and the
    // body carries %2541. Sending %41 would make the server read the letter A.
    form.variables = {{"device_id", "a b"}, {"ref_x", "%41"}};
    ASSERT_TRUE(run(form).completed);
    WebRequest raw(server.url("/"));
    raw.method = "POST";
    raw.body = R"({"k":"v"})";
    raw.contentType = "application/json";
    raw.headers = {{"dso-juto", "d"}};
    ASSERT_TRUE(run(raw).completed);
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].body, "device_id=a+b&ref_x=%2541");
    EXPECT_EQ(reqs[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(reqs[1].body, R"({"k":"v"})");
    EXPECT_EQ(reqs[1].header("Content-Type"), "application/json");
    // libcurl can add an Expect header to a POST and then wait for the server's go-ahead before
    // sending the body, so its absence is checked.
    EXPECT_EQ(reqs[1].header("Expect"), "");
}

TEST_F(WebLoaderTest, JsonAndBinaryReplies) {
    server.script("/j", ScriptedReply::text(R"(["AdColony", 2, "3"])"));
    server.script("/bad", ScriptedReply::text("{oops"));
    // The length of 6 is needed because the data contains a NUL. It counts the byte 0x89, the
    // letters PNG, the NUL and the byte 0xff.
    server.script("/bin", ScriptedReply::text(std::string("\x89PNG\0\xff", 6)));
    WebRequest j(server.url("/j"));
    j.dataFormat = DataFormat::Json;
    Outcome out = run(j);
    ASSERT_TRUE(out.completed);
    // The number 2 and the string "3" must keep their own types after parsing.
    EXPECT_TRUE(out.completed->json.at(1).isNumber());
    EXPECT_TRUE(out.completed->json.at(2).isString());
    WebRequest bad(server.url("/bad"));
    bad.dataFormat = DataFormat::Json;
    out = run(bad);
    ASSERT_TRUE(out.error);
    // A reply that arrived intact but does not parse ends in onIoError, not in a completion with
    // empty json.
    EXPECT_NE(out.error->find("malformed JSON"), std::string::npos);
    WebRequest bin(server.url("/bin"));
    bin.dataFormat = DataFormat::Binary;
    out = run(bin);
    ASSERT_TRUE(out.completed);
    EXPECT_EQ(out.completed->body, std::string("\x89PNG\0\xff", 6));
}

TEST_F(WebLoaderTest, FailuresAreIoErrors) {
    server.script("/404", ScriptedReply::text("missing", 404));
    server.script("/drop", ScriptedReply::drop());
    server.script("/silent", ScriptedReply::noAnswer());
    struct Case {
        std::string url;
        double timeoutMs;
        std::string errorPart;
        int status;
    };
    // An empty errorPart is found in any text, so those rows check just that an error came. A
    // status of 0 stands for no status report at all, as when the connection drops or the scheme
    // is not accepted.
    const Case cases[] = {
        {server.url("/404"), 5000, "HTTP status 404", 404},
        {server.url("/drop"), 5000, "", 0},
        {server.url("/silent"), 300, "timed out", 0},
        {"http://127.0.0.1:1/closed", 5000, "", 0},
        {"file:///etc/hostname", 5000, "", 0},
        {"gopher://127.0.0.1/", 5000, "", 0},
    };
    for (const auto& c : cases) {
        WebRequest req(c.url);
        req.timeoutMs = c.timeoutMs;
        LogCapture log;
        Outcome out = run(req);
        EXPECT_FALSE(out.completed) << c.url;
        ASSERT_TRUE(out.error) << c.url;
        EXPECT_NE(out.error->find(c.errorPart), std::string::npos) << *out.error;
        // The 404 is reported through onHttpStatus as well as ending in an error.
        EXPECT_EQ(out.statuses, c.status ? std::vector<int>{c.status} : std::vector<int>{});
        EXPECT_TRUE(log.contains("failed")) << c.url;
    }
}

// A line break would start another header or request, a NUL would cut the text short: both
// are refused before anything is sent.
TEST_F(WebLoaderTest, LineBreaksAndNulsAreRefused) {
    using Change = std::function<void(WebRequest&)>;
    const std::string nul("\0", 1);
    // Each entry changes one part of an otherwise valid request, so a refusal can be put down to
    // that part.
    const std::pair<const char*, Change> cases[] = {
        {"header value",
         [](WebRequest& r) {
             r.headers = {{"X-A", "1\r\nX-Injected: yes"}};
         }},
        {"header value NUL",
         [&](WebRequest& r) {
             r.headers = {{"X-A", "key" + nul + "rest"}};
         }},
        {"header name",
         [](WebRequest& r) {
             r.headers = {{"X-A\nX-B", "1"}};
         }},
        {"method",
         [](WebRequest& r) { r.method = "GET / HTTP/1.1\r\nX-Injected: yes\r\n\r\nGET"; }},
        {"content type",
         [](WebRequest& r) {
             r.method = "POST";
             r.contentType = "text/plain\r\nX-Injected: yes";
         }},
        {"address NUL", [&](WebRequest& r) { r.url += nul + "/../admin"; }},
        {"address line break", [](WebRequest& r) { r.url += "\r\nX-Injected: yes"; }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        WebRequest req(server.url("/"));
        change(req);
        Outcome out = run(req);
        ASSERT_TRUE(out.error);
        EXPECT_NE(out.error->find("refused"), std::string::npos) << *out.error;
    }
    // Counted after the whole loop: not one of the changed requests may have reached the server.
    EXPECT_EQ(server.requestCount(), 0u);
}

// A reply past the request's limit is cut off and reported, whether or not it announced
// its length.
TEST_F(WebLoaderTest, ReplyPastItsLimitIsAnError) {
    server.script("/big", ScriptedReply::text(std::string(5000, 'x')));
    ScriptedReply unannounced = ScriptedReply::text(std::string(5000, 'y'));
    // Without an announced length the excess can be noticed only while the bytes arrive.
    unannounced.sendLength = false;
    server.script("/stream", unannounced);
    for (const char* path : {"/big", "/stream"}) {
        SCOPED_TRACE(path);
        WebRequest req(server.url(path));
        req.maxReplyBytes = 1000;
        Outcome out = run(req);
        EXPECT_FALSE(out.completed);
        ASSERT_TRUE(out.error);
        EXPECT_NE(out.error->find("reply larger than 1000 bytes"), std::string::npos) << *out.error;
        // The limit is inclusive: 5000 bytes pass a limit of 5000, while the same reply failed at
        // 1000.
        req.maxReplyBytes = 5000;
        out = run(req);
        ASSERT_TRUE(out.completed);
        EXPECT_EQ(out.completed->body.size(), 5000u);
    }
    // The default is 64 shifted left by 20, which is 67108864 bytes or 64 MiB.
    EXPECT_EQ(WebRequest().maxReplyBytes, 64u << 20);
}

TEST(WebRequestUrl, VariablesGoBeforeTheFragment) {
    // A ? after the # belongs to the fragment. In the last row the variables therefore join the
    // query x=1 with & and the fragment stays at the end.
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/p", "http://h/p?b=2"},
        {"http://h/p?x=1", "http://h/p?x=1&b=2"},
        {"http://h/p#top", "http://h/p?b=2#top"},
        {"http://h/p?x=1#top?y", "http://h/p?x=1&b=2#top?y"},
    };
    for (const auto& [url, sent] : cases) {
        WebRequest req(url);
        req.variables = {{"b", "2"}};
        EXPECT_EQ(net::requestUrl(req), sent);
    }
}

TEST(WebRequestTimeout, HeldWithinWhatTheTransferTakes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative and NaN requests give 0, while 0.4 becomes 1 so that a very short limit does
    // not turn into 0. The value 1e19 is beyond a 64-bit long, so it has to be capped before
    // conversion, as does infinity.
    const std::pair<double, long> cases[] = {
        {0, 0},
        {-5, 0},
        {nan, 0},
        {0.4, 1},
        {300, 300},
        {1e19, net::kMaxTimeoutMs},
        {1e300, net::kMaxTimeoutMs},
        {inf, net::kMaxTimeoutMs},
    };
    for (const auto& [asked, given] : cases)
        EXPECT_EQ(net::transferTimeoutMs(asked), given) << asked;
}

TEST_F(WebLoaderTest, ProgressWithAndWithoutKnownTotal) {
    // Three pieces of 1000 bytes with 30 ms between them give the transfer a chance to report
    // partial progress.
    ScriptedReply slow = ScriptedReply::text(std::string(3000, 'x'));
    slow.chunkBytes = 1000;
    slow.chunkDelayMs = 30;
    server.script("/known", slow);
    slow.sendLength = false;
    server.script("/unknown", slow);
    Outcome known = run(WebRequest(server.url("/known")));
    ASSERT_TRUE(known.completed);
    ASSERT_FALSE(known.progress.empty());
    EXPECT_EQ(known.progress.back().first, 3000u);
    EXPECT_EQ(known.progress.back().second, 3000u);
    // The loaded count must rise with every report, so a repeated value fails too.
    for (std::size_t i = 1; i < known.progress.size(); ++i)
        EXPECT_GT(known.progress[i].first, known.progress[i - 1].first);
    Outcome unknown = run(WebRequest(server.url("/unknown")));
    ASSERT_TRUE(unknown.completed);
    EXPECT_EQ(unknown.completed->body.size(), 3000u);
    ASSERT_FALSE(unknown.progress.empty());
    // A total of 0 means that the length is not known.
    EXPECT_EQ(unknown.progress.back().second, 0u);
}

TEST_F(WebLoaderTest, CancelAndDestructionDropEveryLaterReport) {
    ScriptedReply late = ScriptedReply::text("late");
    late.delayMs = 150;
    server.script("/late", late);
    // Declared outside the block so that it outlives the loader whose callbacks write to it.
    Outcome cancelled;
    {
        WebLoader loader;
        watch(loader, cancelled);
        loader.load(WebRequest(server.url("/late")));
        EXPECT_TRUE(loader.loading());
        loader.cancel();
        EXPECT_FALSE(loader.loading());
        // The reply is due after 150 ms; pumping for 300 leaves time for a stray report to show
        // up.
        pumpFor(300);
    }
    EXPECT_FALSE(cancelled.done());
    EXPECT_TRUE(cancelled.statuses.empty());

    Outcome destroyed;
    auto loader = std::make_unique<WebLoader>();
    watch(*loader, destroyed);
    loader->load(WebRequest(server.url("/late")));
    // Destroying the loader must have the same effect as cancel(), without the caller cancelling
    // first.
    loader.reset();
    pumpFor(300);
    EXPECT_FALSE(destroyed.done());
}

TEST_F(WebLoaderTest, LoaderMayBeDestroyedFromItsOwnCallback) {
    auto loader = std::make_unique<WebLoader>();
    bool completed = false;
    // The loader goes away while its own callback is running, so after this call returns the
    // reporting code must not touch it or go on to onComplete. The lambda itself uses nothing
    // after the reset.
    loader->onHttpStatus = [&](int) { loader.reset(); };
    loader->onComplete = [&](const WebResponse&) { completed = true; };
    loader->load(WebRequest(server.url("/")));
    ASSERT_TRUE(pumpUntil([&] { return !loader; }));
    EXPECT_FALSE(completed);
}

TEST_F(WebLoaderTest, PurgingTheOwnerCancelsItsLoads) {
    ScriptedReply late = ScriptedReply::text("late");
    late.delayMs = 100;
    server.script("/late", late);
    const OwnerId module = newOwnerId();
    WebLoader loader;
    Outcome out;
    watch(loader, out);
    {
        // The load belongs to the owner current when load() is called. The scope has ended by the
        // time of the purge, so the purge must find the load by that remembered owner.
        OwnerScope scope(module);
        loader.load(WebRequest(server.url("/late")));
    }
    purgeOwner(module);
    EXPECT_FALSE(loader.loading());
    pumpFor(250);
    EXPECT_FALSE(out.done());
}

TEST_F(WebLoaderTest, ReportsRunWithTheLoadingOwner) {
    const OwnerId module = newOwnerId();
    WebLoader loader;
    // Starts as a different owner, so a callback run outside the module's scope would be noticed.
    OwnerId seen = kHostOwner;
    bool done = false;
    loader.onComplete = [&](const WebResponse&) {
        seen = currentOwner();
        done = true;
    };
    {
        OwnerScope scope(module);
        loader.load(WebRequest(server.url("/")));
    }
    // The pumping happens outside the scope, so the loader has to restore the owner itself around
    // the callback.
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(seen, module);
}

TEST_F(WebLoaderTest, LoopbackOnlyRefusesOtherHostsOnTheNextTurn) {
    // The tests' environment switches it on: nothing leaves the machine.
    WebLoader loader;
    Outcome out;
    watch(loader, out);
    loader.load(WebRequest("https://data.quillvane.example/api/logStat?stat=1"));
    // The refusal must not be reported from inside load(), where the caller may still be setting
    // up.
    EXPECT_FALSE(out.done());
    // Advancing by zero runs the work that is due without moving the clock.
    Loop::current().advance(0);
    ASSERT_TRUE(out.error);
    EXPECT_NE(out.error->find("only this machine"), std::string::npos);
    EXPECT_TRUE(run(WebRequest(server.url("/"))).completed);  // loopback still goes out
}
