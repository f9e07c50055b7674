// The host's handling of bridge commands: log lines, statistics and effects of each command,
// the banner's interstitial interval, store pages of other apps and the direct-call table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostingFixture.h"
#include "Recorders.h"
#include "ads/InGameAd.h"
#include "hostbase/context/urlHandlers/IURLHandler.h"
#include "runtime/core/Log.h"
#include "runtime/module/ClassInfo.h"
#include "services/QVGameDataAPI.h"

namespace host::testing {

using hostbase::IURLHandler;
using hostbase::SimpleURL;
namespace {

using V = runtime::Value;

// Sends bridge commands into a started host and compares everything that comes out. The host's
// advert manager, game services, link handler and statistics transport are replaced by recorders
// that write plain text lines into shared lists, so one comparison covers which calls were made,
// their arguments and their order. The replacements go in after start-up, because the host creates
// its own objects while starting. A test clears the lists, marks its place in the trace, sends a
// command and then compares; a call list that outlives its recorders is needed, since they hold it
// by reference.
struct RecordingLinks : IURLHandler {
    explicit RecordingLinks(Calls& c) : calls(c) {}
    void handleURL(const SimpleURL& url) override { calls.push_back("open " + url.toString()); }
    Calls& calls;
};

// Keeps three lists apart: calls_ for effects on adverts, services and links, stats_ for
// statistics requests, and dispatched_ for commands passed on through the host's signaller.
class BridgeCommandHandlerTest : public HostingFixture {
  protected:
    // Takes the settings by value and adds its own to the end. Start-up must be finished before
    // the recorders are set, and what the host did until then is in none of the lists.
    void startRecording(Settings settings) {
        settings.emplace_back("spl", "false");
        settings.emplace_back("ctx", "amazon");
        startWith(settings);
        finishStartup();
        ASSERT_TRUE(gameHost().apiProxy);
        QVGameWrapper::interstitialAdManager = std::make_shared<RecordingAds>(calls_);
        hostServices().gameServicesAPI = std::make_shared<RecordingServices>(calls_);
        gameHost().context()->urlHandler = std::make_shared<RecordingLinks>(calls_);
        // Turns a request into its kind followed by the values of its stat and data fields, for
        // example "logStat 7 com.brenwick.ossenby". The other fields are left out, and the two
        // callbacks are not called, so no request gets an answer.
        services::QVGameDataAPI::setTransport(
            [this](const services::QVGameDataAPI::Request& r, auto, auto) {
                std::string line = r.kind;
                for (const auto& [k, v] : r.fields)
                    if (k == "stat" || k == "data") line += " " + v;
                stats_.push_back(line);
            });
        gameHost().signaller.bind([this](const std::string& c) { dispatched_.push_back(c); });
    }
    void send(const std::string& command, runtime::ValueList args = {}) {
        gameHost().onGameApiEvent(command, "launcher", args);
    }
    // Off the desktop the host log goes to the trace output.
    std::size_t mark() const { return trace_.lines().size(); }
    // Looks for an exact line from the given position on. The position has to be taken with mark()
    // before the command is sent, or lines from earlier cases would match too.
    bool loggedSince(std::size_t from, const std::string& line) const {
        const auto& lines = trace_.lines();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i] == line) return true;
        return false;
    }
    void clear() {
        calls_.clear();
        stats_.clear();
        dispatched_.clear();
    }
    Calls calls_;
    Calls stats_;
    Calls dispatched_;
};

TEST_F(BridgeCommandHandlerTest, EachCommandWithItsLogLineStatisticAndEffect) {
    struct Case {
        const char* command;
        runtime::ValueList args;
        const char* logLine;  // nullptr: none expected
        Calls stats;
        Calls calls;
    };
    startRecording({});
    // A listed link lets the purchase command in the table open a page without needing the default
    // link.
    gameHost().context()->directLinks = {{"com.brenwick.ossenby", "https://store.example/ossenby"}};
    // Two rows show finer rules. The custom command is matched by case, so Show3rdPartyAd is
    // logged but brings no advert, and a value of 12.9 with the type int is logged as 12.
    const std::vector<Case> cases{
        {"qvLog", {V("hello")}, "API log:hello", {}, {}},
        {"customCommand",
         {V("show3rdpartyad")},
         "API log:Custom Command:show3rdpartyad",
         {},
         {"showAd gameEndScreen"}},
        {"customCommand", {V("Show3rdPartyAd")}, "API log:Custom Command:Show3rdPartyAd", {}, {}},
        {"qvChangeProfile", {}, "onChangeProfile function", {}, {}},
        {"qvShowLeaderBoard",
         {V("weekly")},
         "Show leaderboard command received for stat: weekly",
         {},
         {"board weekly"}},
        {"qvReceiveStat",
         {V("coins"), V(12.9), V(true), V("int")},
         "Stat Received, Name:coins value:12 statType:int",
         {},
         {}},
        {"openAppPurchasePage",
         {V("com.brenwick.ossenby")},
         "open app purchase with:com.brenwick.ossenby",
         {"logStat 7 com.brenwick.ossenby"},
         {"open https://store.example/ossenby"}},
        // Single mode: the combo-game statistics stay silent.
        {"qvGameReady", {}, nullptr, {}, {}},
        {"qvShowAdOverlay", {V(1), V(2), V(3), V(4), V(false), V(false)}, nullptr, {}, {}},
        {"qvSetFrameRate", {V(30)}, nullptr, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command));
        clear();
        const auto before = mark();
        send(c.command, c.args);
        if (c.logLine) {
            EXPECT_TRUE(loggedSince(before, c.logLine));
        }
        // Comparing whole lists also fails on an extra statistic or call, not only on a missing
        // one.
        EXPECT_EQ(stats_, c.stats);
        EXPECT_EQ(calls_, c.calls);
        // Every command goes on to the app controller afterwards.
        EXPECT_EQ(dispatched_, Calls{c.command});
    }
}

TEST_F(BridgeCommandHandlerTest, PauseAndResumeAnswerTheModule) {
    startRecording({});
    // The module answers the container message with its own log line, inside the request.
    for (const auto& [command, answer] : {std::pair{"qvRequestPauseGame", "API log:pause"},
                                          std::pair{"qvRequestResumeGame", "API log:resume"}}) {
        SCOPED_TRACE(command);
        clear();
        const auto before = mark();
        send(command);
        EXPECT_TRUE(loggedSince(before, answer));
        // The module's log line arrives while the request is still being handled, so qvLog is
        // passed on first and the request itself after it.
        EXPECT_EQ(dispatched_, (Calls{"qvLog", command}));
    }
}

TEST_F(BridgeCommandHandlerTest, BannerRequestsBringAnInterstitialOnlyAfterMoreThan45Seconds) {
    startRecording({{"gas", "true"}, {"dbg", "true"}});
    // Sends one banner request and tells whether it brought exactly one interstitial. The list is
    // cleared first, so earlier requests do not count, and the banner itself must exist either
    // way.
    const auto shown = [&] {
        calls_.clear();
        send("qvShowAd", {V(100.7), V(50.2)});
        EXPECT_TRUE(gameHost().commands().inGameAd);
        return calls_ == Calls{"showAd synced with internall 300x250"};
    };
    // The first request of a run always brings one.
    EXPECT_TRUE(shown());
    harness_.advance(44999);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(consoleHas("Ad already shown within the last 45 seconds."));
    // The interval runs from the last interstitial shown, not from the last request: 44,999 + 1 +
    // 1 gives 45,001 ms since the first, although two requests were refused in between.
    harness_.advance(1);
    EXPECT_FALSE(shown());  // 45,000 ms: not more than the interval
    harness_.advance(1);
    EXPECT_TRUE(shown());  // 45,001 ms
    send("qvShowNextAd");
    send("qvRemoveAd");
    EXPECT_FALSE(gameHost().commands().inGameAd);
}

TEST_F(BridgeCommandHandlerTest, BannerRequestsWithoutTheSettingBringNoInterstitial) {
    startRecording({});
    // Whole-number arguments, then the module's own offset taken to the nearest whole number.
    gameHost().gameLoader->setX(2.5);
    gameHost().gameLoader->setY(-10);
    send("qvShowAd", {V(100.7), V(50.2)});
    EXPECT_TRUE(calls_.empty());
    ASSERT_TRUE(gameHost().commands().inGameAd);
    // 100.7 is cut to 100 and the offset 2.5 becomes 3, which gives 103. For y, 50.2 is cut to 50
    // and the offset of -10 leaves 40.
    EXPECT_EQ(gameHost().commands().inGameAd->banner()->x(), 103);
    EXPECT_EQ(gameHost().commands().inGameAd->banner()->y(), 40);
    // Unloading the game must take its banner along, without a qvRemoveAd from the module.
    gameHost().shutdownGame();
    EXPECT_FALSE(gameHost().commands().inGameAd);
}

TEST_F(BridgeCommandHandlerTest, OpenAppPurchasePage) {
    // The package name follows directly after this text in the log line.
    const std::string unable =
        "Unable to determine link URL when trying to open app purchase page for: ";
    struct Case {
        const char* name;
        const char* packageName;
        std::string defaultLink;
        Calls opened;
        Calls stats;
        bool unableLine;
    };
    // The host's own package name, added only to links built from the default; %3D is an encoded
    // equals sign. A listed link is opened exactly as it stands.
    const std::string referrer = "&referrer=utm_source%3Dcom.test.app";
    // A listed id opens its link and sends a statistic. An unlisted one is logged as unable even
    // when the default link then opens a page, and it sends no statistic. NA stands for no default
    // link, and an id that is empty or has characters such as & or / opens nothing, so it never
    // becomes part of an address.
    const std::vector<Case> cases{
        {"the first of two entries wins",
         "twice",
         "NA",
         {"open https://a.example/1"},
         {"logStat 7 twice"},
         false},
        {"an unlisted id beginning with c gets air.",
         "com.x.y",
         "https://d.example/?id=",
         {"open https://d.example/?id=air.com.x.y" + referrer},
         {},
         true},
        {"any other letter goes in as it is",
         "hoa_game",
         "https://d.example/?id=",
         {"open https://d.example/?id=hoa_game" + referrer},
         {},
         true},
        {"a bundle id with hyphens",
         "com.quill-vane.hidden-1",
         "https://d.example/?id=",
         {"open https://d.example/?id=air.com.quill-vane.hidden-1" + referrer},
         {},
         true},
        {"no default link", "com.x.y", "NA", {}, {}, true},
        {"not a package id", "a&x=1/../b", "https://d.example/?id=", {}, {}, true},
        {"an empty id", "", "https://d.example/?id=", {}, {}, true},
    };
    startRecording({{"dbg", "true"}});
    // Refers to the context the host is using, so the changes below take effect on the next call.
    const auto& ctx = gameHost().context();
    ctx->directLinks = {{"twice", "https://a.example/1"}, {"twice", "https://a.example/2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        ctx->defaultDirectLink = c.defaultLink;
        const auto before = mark();
        gameHost().commands().onOpenAppPurchasePage(c.packageName);
        EXPECT_EQ(calls_, c.opened);
        EXPECT_EQ(stats_, c.stats);
        EXPECT_EQ(loggedSince(before, unable + c.packageName), c.unableLine);
    }
    // A store without more games opens no store page and sends no statistic.
    clear();
    // The id is still listed, so only this switch can keep its page from opening.
    ctx->useMoreGames = false;
    gameHost().commands().onOpenAppPurchasePage("twice");
    // Tests the beginning of each entry instead of asking for empty lists, because other calls and
    // statistics are allowed here.
    for (const auto& call : calls_) EXPECT_NE(call.rfind("open ", 0), 0u) << call;
    for (const auto& stat : stats_) EXPECT_NE(stat.rfind("logStat 7", 0), 0u) << stat;
    EXPECT_TRUE(consoleHas("open app purchase with:twice"));
}

TEST_F(BridgeCommandHandlerTest, ModulesCallOnlyTheHostsTableByName) {
    startRecording({});
    // The same class a module uses to reach the host, so the call takes a module's route.
    const auto& api = gameHost().apiProxy->apiClass;
    // Being a real operation of the host is not enough to be callable: shutdownGame is a method of
    // the game host, yet by this route it is refused like the others.
    for (const char* name : {"loadGame", "shutdownGame", "notifyGame", "onDSOReady",
                             "addFakePackageId", "sendPlatformToGame", "insightsInit"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so that a line from the previous one cannot satisfy the
        // check.
        runtime::LogCapture capture;
        const auto result =
            api->callStatic("apiCall", {V(name), V(runtime::ValueList{V("secret-arg")})});
        EXPECT_TRUE(result.isNullish());
        EXPECT_TRUE(capture.contains(std::string("no host operation named ") + name));
        // The refusal names the operation but must not copy its arguments into the log.
        EXPECT_FALSE(capture.contains("secret-arg"));
    }
    // The module is still connected, although shutdownGame was among the names it called.
    EXPECT_TRUE(gameHost().apiProxy);
}

}  // namespace
}  // namespace host::testing
