/*
 * Drives an interstitial manager from the request for an advert to the network that gets it: the
 * gates that stop a request, the weights reply and its bags, the weighted draw, and the chain of
 * backups after a failure. Tests make the manager first and then register adapters with it; an
 * adapter writes a line to shows_ when asked, and a failing one reports back within the same
 * showAd call, so a whole chain can be checked without pumping. Settings, hooks and the random
 * source are static and set before the manager is made. Most weights go straight to readWeights,
 * past the server.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/extensions/ExtensionRegistry.h"
#include "testing/FakeExtension.h"
#include "tests/ads/AdsFixture.h"

namespace ads::testing {
namespace {

using hostbase::ALSettings;
using runtime::Value;

// Here for disableAds alone; the rest fills in the interface. The gate test hands it to the
// manager through the first hook and sets veto per row.
class Services : public hostapi::IGameServicesAPI {
  public:
    void initialize() override {}
    std::string getName() override { return "services"; }
    void openOverlay() override {}
    void displayScoreboard(const std::string&) override {}
    void hideScoreboard() override {}
    void submitScore(const std::string&, double, const std::string&) override {}
    void displayAchievements() override {}
    void grantAchievement(const std::string&) override {}
    bool hasAchievement(const std::string&) override { return false; }
    void receiveGameState(const std::string&) override {}
    bool disableAds() override { return veto; }
    bool veto = false;
};

class InterstitialAdManagerTest : public AdsFixture {};

// Rows fill these fields by position and stop where the defaults will do, so a field put in the
// middle would shift the values of the longer rows.
struct GateCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    int requests;
    std::vector<int> shown;  // the request numbers (from 1) that reached a network
    int newsletterAt = 0;    // the request that asked for the newsletter (0: none)
    bool veto = false;
    bool forced = false;
    bool newsletterShows = false;
    int ratingDueAfter = 0;  // rating events after which the prompt is due (0: no prompt)
    Value adsOff = Value();  // the store's ads-off key
};

TEST_F(InterstitialAdManagerTest, GatingOrderAtItsEdges) {
    // The rows fix the order of the gates by what a stopped request still does. Skipped requests
    // are not counted: with ask 2 the eighth counted request is number 10, and the newsletter
    // comes there. A veto or a rating prompt falling due on the eighth stops the newsletter, while
    // ads off lets it be offered first. An ask of 1.5 skips two, like 2. Text that is no number
    // skips none and also keeps qui from applying, whereas ask 0 leaves qui its one skip.
    const std::vector<GateCase> cases = {
        {"no gate", {}, 3, {1, 2, 3}},
        {"ask 2 skips two, uncounted: the newsletter at the tenth",
         {{"ask", "2"}},
         10,
         {3, 4, 5, 6, 7, 8, 9, 10},
         10},
        {"ask 2 with the newsletter showing",
         {{"ask", "2"}},
         11,
         {3, 4, 5, 6, 7, 8, 9, 11},
         10,
         false,
         false,
         true},
        {"qui true skips one", {{"qui", "true"}}, 2, {2}},
        {"ask 0 with qui skips one", {{"ask", "0"}, {"qui", "true"}}, 2, {2}},
        {"ask abc skips none", {{"ask", "abc"}}, 2, {1, 2}},
        {"ask abc with qui skips none", {{"ask", "abc"}, {"qui", "true"}}, 2, {1, 2}},
        {"ask 1.5 skips two", {{"ask", "1.5"}}, 3, {3}},
        {"qui other than true", {{"qui", "TRUE"}}, 1, {1}},
        {"a vetoed eighth offers no newsletter", {}, 9, {}, 0, true},
        {"a forced request passes the veto", {}, 2, {1, 2}, 0, true, true},
        {"forced still meets the skip count", {{"ask", "1"}}, 2, {2}, 0, true, true},
        {"the request that makes the rating prompt due shows none",
         {},
         4,
         {1, 2, 4},
         0,
         false,
         false,
         false,
         3},
        {"the newsletter showing takes the eighth",
         {},
         9,
         {1, 2, 3, 4, 5, 6, 7, 9},
         8,
         false,
         false,
         true},
        {"the newsletter not showing: the eighth shows an advert",
         {},
         8,
         {1, 2, 3, 4, 5, 6, 7, 8},
         8},
        {"the eighth making the rating due offers no newsletter",
         {},
         9,
         {1, 2, 3, 4, 5, 6, 7, 9},
         0,
         false,
         false,
         true,
         8},
        {"ads off: none shown, the newsletter still offered",
         {},
         8,
         {},
         8,
         false,
         false,
         false,
         0,
         Value("true")},
        {"ads off in upper case does not stop",
         {},
         1,
         {1},
         0,
         false,
         false,
         false,
         0,
         Value("TRUE")},
        {"ads off as a JSON true does not stop",
         {},
         1,
         {1},
         0,
         false,
         false,
         false,
         0,
         Value(true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ALSettings::clear();
        ALSettings::applicationId = "com.quillvane.pack";
        for (const auto& [k, v] : c.settings) ALSettings::setSetting(k, v);
        // The store is static, so a key set by an earlier row must go before this row decides
        // whether to set its own.
        services::DeviceSharedObject::resetForTests();
        if (!c.adsOff.isUndefined()) {
            services::DeviceSharedObject::prefetch("dev-1", "pkg", "desktop");
            // The key is built from the application id set above, and the two must agree or the
            // gate would find nothing. Of the values tried, the text "true" stops adverts; "TRUE"
            // and a JSON true do not.
            services::DeviceSharedObject::instance->data().set("air.com.quillvane.pack_disableAds",
                                                               c.adsOff);
        }
        auto services = std::make_shared<Services>();
        services->veto = c.veto;
        int newsletterAt = 0;
        int request = 0;
        int ratingEvents = 0;
        std::shared_ptr<runtime::FakeExtension> prompt;
        if (c.ratingDueAfter > 0) {
            prompt = runtime::FakeExtension::install("com.quillvane.ratebox");
            hostbase::NativeExtension::closeAll();
            // Plays the rating extension with a plain counter. With ratingDueAfter 3, the third
            // event turns the condition true and request 3 shows nothing; request 4 shows an
            // advert again although the condition still holds, since the counter does not go back.
            prompt->replyWith("ratingConditionsMet", [&](const runtime::ValueList&) {
                return Value(ratingEvents >= c.ratingDueAfter);
            });
            prompt->replyWith("incrementEventCount", [&](const runtime::ValueList&) {
                ++ratingEvents;
                return Value(true);
            });
        }
        // The hooks give, in order, the game services, whether rating is on, and whether the
        // newsletter took the request. The last one notes the current request number, which is why
        // request is declared outside the loop that counts it.
        InterstitialAdManager::setHooks({[services] { return services; },
                                         [&] { return c.ratingDueAfter > 0; },
                                         [&] {
                                             newsletterAt = request;
                                             return c.newsletterShows;
                                         }});
        shows_.clear();
        auto& manager = makeManager();
        add("admob");
        std::vector<int> shown;
        for (request = 1; request <= c.requests; ++request) {
            // A request counts as shown when shows_ has grown, however many lines it added.
            const auto before = shows_.size();
            manager.showAd("level", c.forced);
            if (shows_.size() > before) shown.push_back(request);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(newsletterAt, c.newsletterAt);
        // The replies refer to ratingEvents and c, which end with this pass, and a later row
        // without a prompt must not find the extension.
        if (prompt) (void)runtime::ExtensionRegistry::remove("com.quillvane.ratebox");
    }
}

TEST_F(InterstitialAdManagerTest, TheWeightsRequestEncodesItsValues) {
    // An ampersand, an equals sign and a hash would split or cut the query if sent as they are.
    // Getting exactly four pairs back, with the id whole, shows that the values are encoded.
    ALSettings::applicationId = "com.odd&p=x#frag";
    S::ORIENTATION = "landscape";
    auto& manager = makeManager();
    // Making the manager is enough to send the request; no adapter or advert is needed. No reply
    // is scripted here, so it ends in the error line below.
    ASSERT_TRUE(requestsArrive(1));
    const auto request = server_.requests().at(0);
    EXPECT_EQ(request.path, "/api/network");
    const auto query = runtime::decodeForm(request.query);
    ASSERT_EQ(query.size(), 4u);
    EXPECT_EQ(query[0], (std::pair<std::string, std::string>{"c", "googleplay"}));
    EXPECT_EQ(decoded(query, "o"), "landscape");
    EXPECT_EQ(decoded(query, "p"), "com.odd&p=x#frag");
    EXPECT_EQ(query[3].first, "d");
    EXPECT_TRUE(debugHas("ad provider request:" + manager.weightsAddress()));
    pumpFor(50);
    EXPECT_TRUE(debugHas("error receiving json data"));
    EXPECT_FALSE(manager.weightsReady());
}

TEST_F(InterstitialAdManagerTest, TheWeightsReplyArrivesOnceAndBuildsTheBags) {
    // Scripted before the manager is made, because the request leaves at once. Two adverts later
    // the server has still seen one request, so the weights are not fetched again.
    server_.script("/api/network",
                   qvtest::ScriptedReply::text(R"({"network":"heyzap","packageNetworkWeights":[)"
                                               R"({"network":"heyzap","weight":100}]})"));
    auto& manager = makeManager();
    add("heyzap");
    ASSERT_TRUE(pumpUntil([&] { return manager.weightsReady(); }));
    EXPECT_EQ(manager.networkMode(), "heyzap");
    EXPECT_TRUE(debugHas("Private Weights Count:100"));
    manager.showAd("");
    manager.showAd("");
    EXPECT_EQ(shows_, (Lines{"heyzap ", "heyzap "}));
    EXPECT_EQ(server_.requestCount(), 1u);
}

// entries is JSON text put in as the package list. counts is compared as a vector, so the order of
// the names matters as well as the sums.
struct BagCase {
    const char* name;
    const char* entries;
    std::vector<std::pair<std::string, double>> counts;
};

TEST_F(InterstitialAdManagerTest, WeightBagRules) {
    const std::vector<BagCase> cases = {
        {"over 100 counts as 100", R"([{"network":"heyzap","weight":150}])", {{"heyzap", 100}}},
        {"a fraction rounds up", R"([{"network":"heyzap","weight":2.5}])", {{"heyzap", 3}}},
        {"text is read as a number", R"([{"network":"heyzap","weight":"4"}])", {{"heyzap", 4}}},
        {"no weight, null, zero, negative or no number add none",
         R"([{"network":"heyzap"},{"network":"heyzap","weight":null},)"
         R"({"network":"heyzap","weight":0},{"network":"heyzap","weight":-3},)"
         R"({"network":"heyzap","weight":"many"}])",
         {}},
        {"default is kept, a name without an adapter dropped",
         R"([{"network":"nowhere","weight":5},{"network":"default","weight":2}])",
         {{"default", 2}}},
        {"entries of one name add up",
         R"([{"network":"admob","weight":1},{"network":"heyzap","weight":2},)"
         R"({"network":"admob","weight":3}])",
         {{"admob", 4}, {"heyzap", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shows_.clear();
        auto& manager = makeManager();
        add("admob");
        add("heyzap");
        // The adapters have to be registered by now, because a name without one is dropped while
        // reading; "default" is kept, as it points to the other bag. A list that adds nothing
        // still leaves a bag, an empty one.
        manager.readWeights(std::string(R"({"network":"admob","packageNetworkWeights":)") +
                            c.entries + "}");
        ASSERT_TRUE(manager.packageBag());
        EXPECT_EQ(manager.packageBag()->counts(), c.counts);
    }
}

// Many entries of one name keep one count, not a copy per unit of weight.
TEST_F(InterstitialAdManagerTest, AReplyOfManyEntriesKeepsOneCountPerName) {
    nlohmann::json entries = nlohmann::json::array();
    // The limit of 100 holds for one entry and not for the sum: 20000 entries of 100 give a size
    // of 2000000 under a single name.
    for (int i = 0; i < 20000; ++i) entries.push_back({{"network", "heyzap"}, {"weight", 100}});
    auto& manager = makeManager();
    add("heyzap");
    manager.readWeights(
        nlohmann::json{{"network", "heyzap"}, {"packageNetworkWeights", entries}}.dump());
    ASSERT_TRUE(manager.packageBag());
    EXPECT_EQ(manager.packageBag()->counts().size(), 1u);
    EXPECT_EQ(manager.packageBag()->size(), 2000000);
    manager.showAd("x");
    EXPECT_EQ(shows_, Lines{"heyzap x"});
}

TEST_F(InterstitialAdManagerTest, UnreadableRepliesLeaveTheWeightsNotReady) {
    // The first reply fails to parse. The second parses and has a usable network, but its list is
    // a number, so the mode is already stored when the reading fails.
    for (const char* reply : {"no json", R"({"network":"heyzap","packageNetworkWeights":7})"}) {
        auto& manager = makeManager();
        manager.readWeights(reply);
        EXPECT_FALSE(manager.weightsReady());
        EXPECT_TRUE(traceHas("error getting needed information from json data"));
    }
    EXPECT_EQ(manager_->networkMode(), "heyzap");  // set before the list failed
}

TEST_F(InterstitialAdManagerTest, WeightedDrawWithASeededSource) {
    std::vector<double> draws;
    // Hands out the listed numbers in turn and then 0.0, so a draw beyond the list still has a
    // fixed result. Each case fills the list after the setup, so its first number goes to the draw
    // made by showAd.
    InterstitialAdManager::setRandomSource([&] {
        const double r = draws.empty() ? 0.0 : draws.front();
        if (!draws.empty()) draws.erase(draws.begin());
        return r;
    });
    auto& manager = makeManager();
    add("admob");
    add("heyzap");
    add("fusebox");
    // The package bag has size 4: heyzap at index 0, "default" at 1 to 3. A draw of 0.5 gives 0.5
    // * 4 = 2, "default", which calls for a second draw from the default bag of 2: 0.2 * 2 = 0.4,
    // index 0, fusebox. With 0.99 and 0.75 the indexes are 3 and 1, so admob.
    manager.readWeights(
        R"({"network":"admob","packageNetworkWeights":[{"network":"heyzap","weight":1},)"
        R"({"network":"default","weight":3}],"defaultNetworkWeights":[)"
        R"({"network":"fusebox","weight":1},{"network":"admob","weight":1}]})");
    struct Draw {
        std::vector<double> randoms;
        const char* shown;
    };
    const Draw cases[] = {
        {{0.1}, "heyzap x"},        // index 0 of 4: heyzap
        {{0.5, 0.2}, "fusebox x"},  // "default": the default bag, index 0 of 2
        {{0.99, 0.75}, "admob x"},  // "default", then index 1 of 2
    };
    for (const auto& c : cases) {
        shows_.clear();
        draws = c.randoms;
        manager.showAd("x");
        EXPECT_EQ(shows_, Lines{c.shown});
    }
}

TEST_F(InterstitialAdManagerTest, BeforeTheReplyAFailingAdMobAloneEndsTheChain) {
    auto& manager = makeManager();
    // As the sole adapter, admob is what each of the 100 redraws comes back to. The search by
    // index then starts at 1, past the end of the list, so the chain ends there and not at the
    // limit on backups.
    add("admob", true);
    manager.showAd("level");
    EXPECT_EQ(shows_, Lines{"admob level"});
    EXPECT_EQ(countOf("Network:admob has already failed.  Trying for another."), 100);
    EXPECT_TRUE(debugHas("no more backup ad providers."));
    EXPECT_FALSE(debugHas("Unable to show an ad"));
}

TEST_F(InterstitialAdManagerTest, BeforeTheReplyAFailingHeyzapIsAskedFiveTimesMore) {
    auto& manager = makeManager();
    // No adapter answers to the name selected, so heyzap steps in as the default provider each
    // time. Having failed does not rule it out on this path: the first try and five backups make
    // six, and the limit ends the chain.
    add("heyzap", true);
    manager.showAd("level");
    EXPECT_EQ(shows_, Lines(6, "heyzap level"));
    EXPECT_EQ(countOf("Unable to show an ad"), 1);
    EXPECT_EQ(countOf("network not found, using default"), 6);
}

TEST_F(InterstitialAdManagerTest, AtMostFiveBackupsThenUnableToShow) {
    auto& manager = makeManager();
    // Seven failing networks against six tries: one at least is left unasked, so it is the limit
    // that ends the chain and not a lack of networks.
    for (const char* n : {"a", "b", "c", "d", "e", "f", "g"}) add(n, true);
    manager.readWeights(R"({"network":"all","defaultNetworkWeights":[)"
                        R"({"network":"a","weight":1},{"network":"b","weight":1},)"
                        R"({"network":"c","weight":1},{"network":"d","weight":1},)"
                        R"({"network":"e","weight":1},{"network":"f","weight":1},)"
                        R"({"network":"g","weight":1}]})");
    manager.showAd("level");
    EXPECT_EQ(shows_.size(), 6u);
    EXPECT_EQ(countOf("Unable to show an ad"), 1);
    // The sixth report of the request asks no network.
    manager.showBackupAd();
    EXPECT_EQ(shows_.size(), 6u);
    EXPECT_EQ(countOf("Unable to show an ad"), 2);
}

// When every draw names a failed network, the backups go by index from 1, never taking the
// adapter at index 0, and pass over the primary network.
TEST_F(InterstitialAdManagerTest, TheIndexFallbackSkipsIndexZeroAndThePrimary) {
    // In the first case "a" fails, the redraws name it again, and index 1 is "a", which is not the
    // primary, so it is asked a second time before the list runs out. In the second case "a" is
    // the primary: index 1 is passed over and nothing is left. "b" would succeed but sits at index
    // 0, so its absence from shows proves that index is not taken.
    struct Case {
        const char* mode;
        Lines shows;
        int primaryLines;
    };
    const Case cases[] = {
        {"admob", {"a x", "a x"}, 0},  // index 1 is "a" again; then no more
        {"a", {"a x"}, 1},             // index 1 is the primary: the backup runs again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        shows_.clear();
        debugLines_.clear();
        auto& manager = makeManager();
        add("a", true);
        add("b");  // two adapters are always swapped: the list is b, a
        ASSERT_EQ(manager.adProviders()[1]->getName(), "a");
        manager.readWeights(std::string(R"({"network":")") + c.mode +
                            R"(","packageNetworkWeights":[{"network":"a","weight":1}]})");
        manager.showAd("x");
        EXPECT_EQ(shows_, c.shows);
        EXPECT_EQ(countOf("This the primary network.  Selecting another."), c.primaryLines);
        EXPECT_EQ(countOf("no more backup ad providers."), 1);
    }
}

TEST_F(InterstitialAdManagerTest, AFailureReportBeforeAnyRequestIsIgnored) {
    auto& manager = makeManager();
    add("admob");
    // The early report asks no network and leaves no mark behind: the advert requested afterwards
    // reaches admob as usual.
    manager.showBackupAd();
    EXPECT_TRUE(shows_.empty());
    EXPECT_FALSE(debugHas("showing backup ad. provider count:0"));
    EXPECT_TRUE(log_.contains("a failure report came before any request"));
    manager.showAd("x");
    EXPECT_EQ(shows_, Lines{"admob x"});
}

TEST_F(InterstitialAdManagerTest, EachRegistrationShufflesAndTheFirstIsTheDefault) {
    auto& manager = makeManager();
    add("first");
    add("second");
    ASSERT_EQ(manager.adProviders().size(), 2u);
    EXPECT_EQ(manager.adProviders()[0]->getName(), "second");  // two are always swapped
    add("third");
    // A reply with no lists is accepted and sets just the mode. As no adapter has that name, the
    // first one registered is used, wherever the shuffles have put it in the list.
    manager.readWeights(R"({"network":"nowhere"})");
    manager.showAd("x");
    EXPECT_EQ(shows_, Lines{"first x"});  // no adapter of that name: the default provider
}

TEST_F(InterstitialAdManagerTest, AutoAdvertsComeBeforeTheAdaptersHearTheState) {
    // The advert's place is the state's name with "_autoAd" added, and it is requested before the
    // adapters hear of that state. The second entry follows a comma and a space, and game_end
    // brings no advert.
    ALSettings::setSetting("gta", "level_end, game_end");
    auto& manager = makeManager();
    add("admob");
    for (const char* state : {"playing", "level_end", "game_end"}) manager.receiveGameState(state);
    EXPECT_EQ(shows_, (Lines{"admob hears playing", "admob level_end_autoAd",
                             "admob hears level_end", "admob hears game_end"}));
}

TEST_F(InterstitialAdManagerTest, NoAdapterNoAdvert) {
    auto& manager = makeManager();
    manager.showAd("x");
    EXPECT_TRUE(debugHas("No Ad Providers Available"));
}

}  // namespace
}  // namespace ads::testing
