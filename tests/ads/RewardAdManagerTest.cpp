/*
 * Drives a reward manager with scripted ad networks and checks what reaches the game, the log and
 * the screen. An availability check picks a ready network and holds it; a request then either
 * shows its video directly or first asks the player through the built-in dialog or the game's own
 * opt-in. The network's result comes back through videoSuccess or videoFail and ends as a message
 * to the game. The fixture replaces the game host, the log sink, the service address and the input
 * switch, all shared by the whole process, and puts them back after each test.
 */
#include "ads/RewardAdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/IGameHost.h"
#include "hostbase/DialogueModule.h"
#include "hostbase/FileStorage.h"
#include "hostbase/GameHost.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/Trace.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Snapshot.h"
#include "runtime/text/TextField.h"
#include "services/ServiceAddresses.h"
#include "services/TrackingManager.h"
#include "testing/LoopPump.h"
#include "testing/LoopbackServer.h"
#include "testing/StageHarness.h"
#include "testing/TestOutput.h"

namespace ads {
namespace {

using hostbase::ALSettings;
using Calls = std::vector<std::string>;

// Keeps only a reference to the caller's list, so that list must outlive the host. The fixture
// owns the list and puts the previous host back before the list is destroyed.
struct RecordingHost : hostapi::IGameHost {
    explicit RecordingHost(Calls& c) : calls(c) {}
    void notifyGame(const std::string& m) override { calls.push_back(m); }
    void onOpenAppPurchasePage(const std::string&) override {}
    Calls& calls;
};

// A registered network that serves no rewarded video: every operation does nothing.
struct InterstitialOnly : hostapi::IAdProvider {
    explicit InterstitialOnly(std::string n) : name(std::move(n)) {}
    std::string getName() const override { return name; }
    bool supportsRewardedVideo() const override { return false; }
    void showAd(const std::string&) override {}
    void showRewardedVideo() override {}
    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {
        return false;
    }
    bool includesRewardUI() override { return false; }
    bool isSupportsMoreGames() override { return false; }
    void showMoreGames() override {}
    void receiveGameState(const std::string&) override {}
    void pause() override {}
    void resume() override {}
    std::string name;
};

// A rewarded network whose readiness answers are scripted: each check takes the next answer,
// the last one repeating. It records what it is asked.
struct ScriptedProvider : InterstitialOnly {
    // The list of answers must not be empty, because each check reads its front. ownScreens
    // decides the path of a request: true has the manager show the video at once, false sends it
    // through an opt-in first.
    ScriptedProvider(std::string n, std::deque<bool> a, bool ownScreens = false)
        : InterstitialOnly(std::move(n)), answers(std::move(a)), ownUI(ownScreens) {}
    bool supportsRewardedVideo() const override { return true; }
    bool isRewardedVideoAvailable(const std::string& type, const std::string& title,
                                  const std::string& offer, const std::string& confirm) override {
        asked.push_back(type + "|" + title + "|" + offer + "|" + confirm);
        const bool answer = answers.front();
        // The last answer is never removed, so it goes on repeating. {true, false} answers true
        // once and false from then on, while {true} is always ready.
        if (answers.size() > 1) answers.pop_front();
        return answer;
    }
    void showRewardedVideo() override {
        ++shown;
        // The hook runs inside the call, after the count has gone up. A test can use it to report
        // a result before requestRewardedVideo() has returned.
        if (onShow) onShow();
    }
    bool includesRewardUI() override { return ownUI; }
    void pause() override { calls.push_back(name + " pause"); }
    void resume() override { calls.push_back(name + " resume"); }

    std::deque<bool> answers;
    bool ownUI;
    std::vector<std::string> asked;
    std::vector<std::string> calls;
    int shown = 0;
    std::function<void()> onShow;
};

class RewardAdManagerTest : public ::testing::Test {
  protected:
    // The service address must point at the local server before any manager exists, because
    // creating one sends a request for the ad order. By default the server gives no answer, so
    // that request stays open and can't affect tests that are not about it.
    RewardAdManagerTest() {
        EXPECT_TRUE(services::setServicesBaseUrl(server_.url("/")));
        server_.scriptDefault(qvtest::ScriptedReply::noAnswer());
        previousHost_ = hostbase::setGameHost(std::make_shared<RecordingHost>(messages_));
        previousSink_ =
            hostbase::setDebugLineSink([this](std::string_view l) { debug_.emplace_back(l); });
        hostbase::QVGameWrapperStatics::ORIENTATION = "landscape";
        // Records each switch of the input in order, false for off and true for on, in place of a
        // real layer. Tests read from it whether a dialog has given the input back.
        RewardDialogs::setGpuLayerInput([this](bool on) {
            input_.push_back(on);
            return true;
        });
    }
    // The manager goes first, while the host, sink and server it uses are still there. Stored
    // module files are deleted as well, since a broken copy left in storage would be read by the
    // next test's manager.
    ~RewardAdManagerTest() override {
        manager_.reset();
        RewardDialogs::setGpuLayerInput(nullptr);
        for (const auto& file : stored_) std::filesystem::remove(file);
        stored_.clear();
        hostbase::QVGameWrapperStatics::resetStatics();
        hostbase::setDebugLineSink(previousSink_);
        hostbase::setGameHost(previousHost_);
        services::TrackingManager::resetForTests();
        services::resetServicesBaseUrl();
        ALSettings::clear();
    }
    // The manager is built on first use. A test can therefore call manager_.reset(), change a
    // setting or store a file, and have the next call build a new manager that starts under those
    // conditions.
    RewardAdManager& manager() {
        if (!manager_) manager_ = std::make_unique<RewardAdManager>();
        return *manager_;
    }
    // Registers through manager(), so this may also create the manager. The returned pointer
    // shares the provider, which lets a test change its answers or read its counters later.
    std::shared_ptr<ScriptedProvider> add(std::string name, std::deque<bool> answers,
                                          bool ownUI = false) {
        auto p = std::make_shared<ScriptedProvider>(std::move(name), std::move(answers), ownUI);
        manager().includeAdProvider(p);
        return p;
    }
    // The analytics events sent, in order.
    std::vector<std::string> events() const {
        // Events are recovered from the debug lines by their "TrackingManager: " prefix, so what
        // is checked is what was logged. They pile up over the whole test unless debug_ is
        // cleared.
        std::vector<std::string> out;
        const std::string prefix = "TrackingManager: ";
        for (const auto& l : debug_)
            if (l.starts_with(prefix)) out.push_back(l.substr(prefix.size()));
        return out;
    }
    bool logged(const std::string& line) const {
        return std::find(debug_.begin(), debug_.end(), line) != debug_.end();
    }
    // Passing "replace" for all three texts asks the manager to fill in its own. The type "help"
    // is what later shows up in event names such as "isRewardedVideoAvailable-help".
    bool check() {
        return manager().isRewardedVideoAvailable("help", "replace", "replace", "replace");
    }
    // Writes a copy of a dialog module into the storage folder, and must be called before the
    // manager that should find it is made. The path is noted so that the destructor can delete the
    // file.
    static void storeModule(const std::string& name, const std::string& text) {
        const auto folder = hostbase::FileStorage::getStorageDirectory();
        std::filesystem::create_directories(folder);
        std::ofstream(folder / (name + hostbase::DialogueModule::kExtension)) << text;
        stored_.push_back(folder / (name + hostbase::DialogueModule::kExtension));
    }
    // Looks under the module's root for a path such as "dialog/sureButton". It uses manager_
    // directly, so a manager must already exist.
    std::shared_ptr<runtime::DisplayObject> part(RewardDialogs::Module m,
                                                 const std::string& name) const {
        return runtime::testing::StageHarness::find(*manager_->dialogs().root(m), "dialog/" + name);
    }
    std::string textOf(RewardDialogs::Module m, const char* name) const {
        const auto node = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(part(m, name));
        const auto field =
            node ? std::dynamic_pointer_cast<runtime::TextField>(node->getChildAt(0)) : nullptr;
        return field ? field->text() : "<none>";
    }
    // Works on the opt-in dialog only, and insists that the part is visible before tapping its
    // centre. The assertion leaves just this helper, not the test that called it.
    void tap(const char* name) {
        const auto p = part(RewardDialogs::OptIn, name);
        ASSERT_TRUE(p && p->visible()) << name;
        harness_.tap(runtime::testing::StageHarness::centreOf(*p));
    }

    runtime::testing::StageHarness harness_;
    qvtest::LoopbackServer server_;
    Calls messages_;
    std::vector<std::string> debug_;
    std::unique_ptr<RewardAdManager> manager_;
    std::vector<bool> input_;
    // Static because storeModule is static; the destructor empties it after deleting the files.
    static inline std::vector<std::filesystem::path> stored_;
    std::shared_ptr<hostapi::IGameHost> previousHost_;
    hostbase::DebugLineSink previousSink_;
};

TEST_F(RewardAdManagerTest, TheFirstReadyProviderByThePriorityListIsChosen) {
    struct Provider {
        const char* name;
        bool ready;
        bool rewarded = true;  // false: an interstitial-only network of that name
    };
    const struct {
        const char* name;
        std::vector<Provider> registered;  // in registration order
        // The built-in order is mediabrix, hyprmx, supersonic, inmobi, adcolony,
        // testRewardVideoAd. In the first row testRewardVideoAd is registered first, but adcolony
        // stands earlier in that order, so index 1 is expected.
        int chosen;                        // index into registered, -1 for none
    } cases[] = {
        {"earlier in the order wins whatever the registration order",
         {{"testRewardVideoAd", true}, {"adcolony", true}},
         1},
        {"a network that is not ready is passed over",
         {{"mediabrix", false}, {"hyprmx", true}, {"supersonic", true}},
         1},
        {"of two of one name the first ready one",
         {{"adcolony", false}, {"adcolony", true}, {"testRewardVideoAd", true}},
         1},
        {"a name the order does not hold is never chosen",
         {{"vungle", true}, {"applovin", true}},
         -1},
        {"a network without rewarded video is never ready",
         {{"adcolony", true, false}, {"testRewardVideoAd", true}},
         1},
        {"none ready", {{"mediabrix", false}, {"testRewardVideoAd", false}}, -1},
        {"none registered", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager_.reset();
        messages_.clear();
        std::vector<std::shared_ptr<ScriptedProvider>> providers;
        for (const auto& p : c.registered) {
            if (p.rewarded) {
                // The provider has its own screens, so the request below shows the video without
                // an opt-in dialog and the count tells at once which network was chosen.
                providers.push_back(add(p.name, {p.ready}, true));
            } else {
                // The empty entry keeps the positions in providers equal to those in registered,
                // which the comparison with c.chosen relies on. An interstitial-only network has
                // no count to check.
                providers.push_back(nullptr);
                manager().includeAdProvider(std::make_shared<InterstitialOnly>(p.name));
            }
        }
        EXPECT_EQ(check(), c.chosen >= 0);
        manager().requestRewardedVideo();
        for (std::size_t i = 0; i < providers.size(); ++i)
            if (providers[i]) {
                // The comparison is true for the chosen index alone, so it expects 1 video there
                // and 0 everywhere else.
                EXPECT_EQ(providers[i]->shown, int(i) == c.chosen) << i;
            }
        EXPECT_EQ(messages_, c.chosen >= 0 ? Calls{} : Calls{"rewardVideoFail"});
    }
}

// The first true makes adcolony the choice; the manager then asks it again and returns that second
// answer, false. It doesn't go on to the next network, so the ready test provider is never asked.
TEST_F(RewardAdManagerTest, TheChosenNetworkIsAskedTwiceAndItsSecondAnswerCounts) {
    const auto adcolony = add("adcolony", {true, false});
    const auto test = add("testRewardVideoAd", {true});
    EXPECT_FALSE(check());
    EXPECT_EQ(adcolony->asked.size(), 2u);
    EXPECT_TRUE(test->asked.empty());
    EXPECT_TRUE(manager().providerHeld());  // held all the same
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "isRewardedVideoAvailable-help", "rewardStats-getRewardedVideoProvider",
                            "rewardStats-check-adcolony", "rewardStats-adcolony-success"}));
    EXPECT_TRUE(logged("found:adcolony"));
}

TEST_F(RewardAdManagerTest, EveryCheckFollowsTheTextRule) {
    // "replace" takes the built-in text, or the one from the setting "mbr" if that holds it. The
    // setting is a list of key,text pairs split by semicolons. It also overrides a text equal to
    // the built-in one: "Good job!" becomes "Well played", while "Nice" stays. A value without a
    // usable pair, such as "appid123", changes nothing, and the confirmation text keeps its
    // default throughout.
    const struct {
        const char* mbr;  // nullptr: no setting
        const char* title;
        const char* offer;
        const char* confirm;
        const char* wantTitle;
        const char* wantOffer;
        const char* wantConfirm;
    } cases[] = {
        {nullptr, "replace", "replace", "replace", "Good job!", "Get a bonus!", "Bonus Awarded!"},
        {"achievementText,Well played;rewardText,Take 50 coins", "replace", "replace", "replace",
         "Well played", "Take 50 coins", "Bonus Awarded!"},
        {"achievementText,Well played;rewardText,Take 50 coins", "Good job!", "Get a bonus!",
         "replace", "Well played", "Take 50 coins", "Bonus Awarded!"},
        {"achievementText,Well played;rewardText,Take 50 coins", "Nice", "More", "Done", "Nice",
         "More", "Done"},
        {"appid123", "replace", "replace", "replace", "Good job!", "Get a bonus!",
         "Bonus Awarded!"},
        {"achievementText", "replace", "replace", "replace", "Good job!", "Get a bonus!",
         "Bonus Awarded!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mbr ? c.mbr : "no mbr");
        ALSettings::clear();
        if (c.mbr) ALSettings::setSetting("mbr", c.mbr);
        // A new manager is needed in each row, as the texts of the last check stay in the old one
        // and videoTitle() would no longer be "initial".
        manager_.reset();
        const auto p = add("hyprmx", {true});
        EXPECT_EQ(manager().videoTitle(), "initial");
        manager().isRewardedVideoAvailable("achievement", c.title, c.offer, c.confirm);
        EXPECT_EQ(manager().videoTitle(), c.wantTitle);
        EXPECT_EQ(manager().bonusOffer(), c.wantOffer);
        EXPECT_EQ(manager().bonusConfirmation(), c.wantConfirm);
        // The networks are asked with the texts after the rule.
        EXPECT_EQ(p->asked.front(), std::string("achievement|") + c.wantTitle + "|" + c.wantOffer +
                                        "|" + c.wantConfirm);
        EXPECT_TRUE(logged(std::string("Updating Text.  Video Title:") + c.wantTitle));
    }
}

TEST_F(RewardAdManagerTest, EveryRequestNeedsAnAvailabilityCheckOfItsOwn) {
    const auto mediabrix = add("mediabrix", {true}, true);
    ASSERT_TRUE(check());
    manager().requestRewardedVideo();
    EXPECT_EQ(mediabrix->shown, 1);
    // Starting the video lets go of the provider. The next request therefore finds nothing held
    // and answers "rewardVideoFail", although the network itself is still ready.
    EXPECT_FALSE(manager().providerHeld());
    EXPECT_TRUE(messages_.empty());  // a network with its own screens tells the game itself
    manager().requestRewardedVideo();
    EXPECT_EQ(mediabrix->shown, 1);
    EXPECT_EQ(messages_, Calls{"rewardVideoFail"});
    ASSERT_TRUE(check());
    manager().requestRewardedVideo();
    EXPECT_EQ(mediabrix->shown, 2);
    // A check that finds none drops the provider held before.
    mediabrix->answers = {false};
    // A failed check is more than a false result: it also clears the choice made by the last
    // successful one, so a request after it can't show an outdated provider.
    ASSERT_TRUE(!check());
    EXPECT_FALSE(manager().providerHeld());
}

TEST_F(RewardAdManagerTest, NoProviderAtAllFailsTheCheckAndTheRequest) {
    EXPECT_FALSE(check());
    manager().requestRewardedVideo();
    EXPECT_EQ(messages_, Calls{"rewardVideoFail"});
    // The type of the last check is remembered, which is why the request's event still ends in
    // "-help" although the request takes no type.
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "isRewardedVideoAvailable-help", "rewardStats-getRewardedVideoProvider",
                            "isRewardedVideoAvailable-fail-help", "requestRewardedVideo-help",
                            "requestRewardedVideo-noproviders"}));
    EXPECT_TRUE(logged("RewardAdManager:: no ad providers found"));
}

TEST_F(RewardAdManagerTest, ResultsGoToTheGame) {
    const struct {
        void (RewardAdManager::*result)();
        const char* message;
        const char* line;
    } cases[] = {
        {&RewardAdManager::videoSuccess, "rewardVideoComplete",
         "RewardAdManager: Reward Video Success"},
        {&RewardAdManager::videoFail, "rewardVideoFail", "RewardAdManager: Reward Video Failed"},
    };
    // One manager and one provider serve both rows. Each row shows one video, which gives the
    // total of 2 checked at the end.
    const auto adcolony = add("adcolony", {true});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // With no request under way, and after a video handed over by the game's own opt-in.
        messages_.clear();
        (manager().*c.result)();
        EXPECT_EQ(messages_, Calls{c.message});
        EXPECT_TRUE(logged(c.line));
        // A callback that does nothing is enough to select the game's own opt-in. The video then
        // waits for customOptIn(true), and no dialog has to be loaded.
        manager().supplyRewardUI([](const std::string&, const std::string&) {});
        ASSERT_TRUE(check());
        manager().requestRewardedVideo();
        manager().customOptIn(true);
        // Cleared a second time so that only the message of the result itself is compared,
        // whatever the request and opt-in before it sent.
        messages_.clear();
        (manager().*c.result)();
        EXPECT_EQ(messages_, Calls{c.message});
    }
    EXPECT_EQ(adcolony->shown, 2);
}

TEST_F(RewardAdManagerTest, TheGamesOwnOptInDecidesTheVideo) {
    const auto adcolony = add("adcolony", {true});
    Calls asked;
    manager().supplyRewardUI([&](const std::string& type, const std::string& title) {
        asked.push_back(type + "|" + title);
    });
    ASSERT_TRUE(manager().isRewardedVideoAvailable("help", "replace", "Take it", "Done"));
    manager().requestRewardedVideo();
    // The callback gets the title after the text rule, so "replace" arrives as "Good job!". No
    // video has started yet; that is left to the game's answer.
    EXPECT_EQ(asked, Calls{"help|Good job!"});
    EXPECT_EQ(adcolony->shown, 0);
    manager().customOptIn(false);  // refused: nothing to the game, the provider stays held
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(manager().providerHeld());
    // No new check is needed after a refusal, because the provider is still held. Accepting this
    // time shows the video and releases it.
    manager().requestRewardedVideo();
    manager().customOptIn(true);
    EXPECT_EQ(adcolony->shown, 1);
    EXPECT_FALSE(manager().providerHeld());
    // An answer with nothing held has no video to show.
    manager().customOptIn(true);
    EXPECT_EQ(adcolony->shown, 1);
    EXPECT_EQ(messages_, Calls{"rewardVideoFail"});
    // Only the presence of each event is checked, not its place or number. The last one ends in
    // "-null" because the third answer came with no provider held.
    const auto all = events();
    for (const char* e :
         {"rewardStats-showCustomOptIn-adcolony", "rewardStats-showCustomOptIn-help-adcolony",
          "rewardStats-customOptOut-adcolony", "rewardStats-customOptOut-help-adcolony",
          "rewardStats-customOptIn-adcolony", "rewardStats-customOptIn-help-adcolony",
          "ShowRewardedVideoCalled-adcolony", "rewardStats-customOptIn-null"})
        EXPECT_NE(std::find(all.begin(), all.end(), e), all.end()) << e;
}

// An opt-in dialog that has not loaded (yet, or for good) could take neither claim nor
// cancel: the request that needs it is answered at once, and the claim and cancel still
// behave.
TEST_F(RewardAdManagerTest, WithoutTheOptInDialogTheGameIsToldAtOnce) {
    const struct {
        const char* name;
        bool broken;  // a storage copy that does not read, so the module stays absent
    } cases[] = {{"not loaded yet", false}, {"failed to load", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unreadable copy must be in storage before the new manager is made. This row comes
        // last because the file stays there until the test ends and would break the other row too.
        if (c.broken) storeModule("brandOptIn-l", "{ not json");
        manager_.reset();
        messages_.clear();
        debug_.clear();
        const auto hyprmx = add("hyprmx", {true});
        // Time advances only in the broken row, so that loading is tried and fails. In the other
        // row no time passes and the dialog is still waiting to load.
        if (c.broken) harness_.advance(1);
        ASSERT_FALSE(manager().dialogs().loaded(RewardDialogs::OptIn));
        ASSERT_TRUE(check());
        manager().requestRewardedVideo();
        EXPECT_EQ(messages_, Calls{"rewardVideoFail"});
        EXPECT_EQ(hyprmx->shown, 0);
        // The failure told to the game does not release the provider. That is why a later cancel
        // is answered with a second "rewardVideoFail" and a claim can still show the video.
        EXPECT_TRUE(manager().providerHeld());
        manager().userCancel();
        EXPECT_EQ(messages_, (Calls{"rewardVideoFail", "rewardVideoFail"}));
        EXPECT_TRUE(manager().providerHeld());
        manager().userOptIn();
        EXPECT_EQ(hyprmx->shown, 1);
        manager().userOptIn();  // a second claim: nothing left to show
        EXPECT_EQ(hyprmx->shown, 1);
        // Three failures in all: the request without a dialog, the cancel, and the second claim,
        // which found no provider. The first claim showed the video and sent nothing.
        EXPECT_EQ(messages_.size(), 3u);
        for (const char* e : {"rewardStats-showOptIn-hyprmx", "rewardStats-showOptIn-help-hyprmx",
                              "rewardStats-userCancel-hyprmx", "rewardStats-userOptIn-hyprmx",
                              "ShowRewardedVideoCalled-hyprmx", "rewardStats-userOptIn-null"}) {
            const auto all = events();
            EXPECT_NE(std::find(all.begin(), all.end(), e), all.end()) << e;
        }
    }
}

// With the dialogs loaded: the opt-in with the check's texts, the claim handing the video
// over, the result removing the dialog and raising its overlay; the cancel closing it.
TEST_F(RewardAdManagerTest, TheOptInDialogStandsBeforeTheVideo) {
    const struct {
        const char* name;
        std::vector<const char*> taps;      // in the dialog
        void (RewardAdManager::*result)();  // from the network, after a claim
        Calls messages;
        // A row that expects no result overlay names OptIn here, and the check on the overlay is
        // skipped for it.
        RewardDialogs::Module overlay;  // the result overlay that shows (OptIn: none)
    } cases[] = {
        {"watched",
         {"sureButton", "btn_claimReward"},
         &RewardAdManager::videoSuccess,
         {"rewardVideoComplete"},
         RewardDialogs::Success},
        {"failed",
         {"sureButton", "btn_claimReward"},
         &RewardAdManager::videoFail,
         {"rewardVideoFail"},
         RewardDialogs::Failure},
        {"cancelled",
         {"noThanksButton", "btn_cancel"},
         nullptr,
         {"rewardVideoFail"},
         RewardDialogs::OptIn},
    };
    const auto hyprmx = add("hyprmx", {true});
    // The dialogs load after the manager is made, so time has to pass before the first request;
    // otherwise it would be answered with a failure at once.
    harness_.advance(1);
    const auto& dialogs = manager().dialogs();
    ASSERT_TRUE(dialogs.loaded(RewardDialogs::OptIn));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        input_.clear();
        // The provider and the manager are shared by all rows, so the count starts again at 0 for
        // each.
        hyprmx->shown = 0;
        ASSERT_TRUE(
            manager().isRewardedVideoAvailable("help", "Free hint", "One free hint", "Hint given"));
        manager().requestRewardedVideo();
        ASSERT_TRUE(dialogs.showing(RewardDialogs::OptIn));
        EXPECT_EQ(dialogs.optInFrame(), 1);
        EXPECT_EQ(textOf(RewardDialogs::OptIn, "achievementText"), "Free hint");
        EXPECT_EQ(textOf(RewardDialogs::OptIn, "rewardText"), "One free hint");
        // The confirmation text is already in the success overlay while the opt-in is still open,
        // long before a result decides whether that overlay shows.
        EXPECT_EQ(textOf(RewardDialogs::Success, "finalRewardText"), "Hint given");
        // Opening the dialog switches the layer's input off exactly once, and it stays off while
        // the dialog or a result overlay is up.
        EXPECT_EQ(input_, std::vector<bool>{false});
        EXPECT_TRUE(messages_.empty());
        // The taps go through two steps, and tap() requires each button to be visible, so the
        // second button must have appeared after the first tap.
        for (const char* name : c.taps) tap(name);
        if (c.result) {
            EXPECT_EQ(hyprmx->shown, 1);
            // A claim starts the video but leaves the dialog standing under it. Only the network's
            // result removes it, and only then does the game get its message.
            EXPECT_TRUE(dialogs.showing(RewardDialogs::OptIn));  // until the result
            EXPECT_TRUE(messages_.empty());
            (manager().*c.result)();
        } else {
            EXPECT_EQ(hyprmx->shown, 0);
        }
        EXPECT_FALSE(dialogs.showing(RewardDialogs::OptIn));
        EXPECT_EQ(messages_, c.messages);
        if (c.overlay != RewardDialogs::OptIn) {
            EXPECT_TRUE(dialogs.showing(c.overlay));
            EXPECT_FALSE(input_.back());
            // The overlay closes by itself once the delay has run out. The input is still off just
            // before that, and comes back on with the closing.
            harness_.advance(RewardDialogs::kCloseDelayMs);
            EXPECT_FALSE(dialogs.showing(c.overlay));
        }
        // This holds for the cancelled row too, where closing the dialog gives the input back
        // without any overlay.
        EXPECT_TRUE(input_.back());
    }
}

TEST_F(RewardAdManagerTest, TheOptInOverAGame) {
    // A stand-in game: a backdrop and a board under the dialog.
    auto game = std::make_shared<runtime::Shape>();
    game->graphics().beginFill(0x3A6B35);
    game->graphics().drawRect(0, 0, 1024, 600);
    game->graphics().beginFill(0xC8A165);
    game->graphics().drawRect(120, 90, 784, 420);
    harness_.stage().addChild(game);
    add("hyprmx", {true});
    harness_.advance(1);
    ASSERT_TRUE(manager().isRewardedVideoAvailable("help", "Free hint",
                                                   "Watch a short video for 1 free hint", "x"));
    manager().requestRewardedVideo();
    ASSERT_TRUE(manager().dialogs().showing(RewardDialogs::OptIn));
    // The picture is written for a person to look at. The test itself checks just that the dialog
    // shows and that the file could be written.
    const auto folder = runtime::testing::testOutputFolder("ads");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(runtime::snapshot(harness_.stage(), 1024, 600, 0xFF000000)
                    .writePng(folder / "optInOverGame.png"));
}

TEST_F(RewardAdManagerTest, ANetworkThatReportsAtOnceFindsNothingHeld) {
    const auto supersonic = add("supersonic", {true}, true);
    // The network fails from inside its own show call, and by then the provider is already
    // released. The manager must therefore let go before it calls the network; the report then
    // leads to exactly one message to the game.
    supersonic->onShow = [this] {
        EXPECT_FALSE(manager().providerHeld());
        manager().videoFail();
    };
    ASSERT_TRUE(check());
    manager().requestRewardedVideo();
    EXPECT_EQ(messages_, Calls{"rewardVideoFail"});
}

TEST_F(RewardAdManagerTest, PauseAndResumeReachEveryRegisteredNetworkInOrder) {
    // Both scripted networks answer that they are not ready, and they are paused and resumed all
    // the same. The interstitial-only one between them counts as registered too, which gives the 3
    // below.
    const auto a = add("adcolony", {false});
    manager().includeAdProvider(std::make_shared<InterstitialOnly>("applovin"));
    const auto b = add("vungle", {false});
    manager().pause();
    manager().resume();
    EXPECT_EQ(a->calls, (Calls{"adcolony pause", "adcolony resume"}));
    EXPECT_EQ(b->calls, (Calls{"vungle pause", "vungle resume"}));
    EXPECT_TRUE(logged("RewardAdManager - pause"));
    EXPECT_TRUE(logged("RewardAdManager - resume"));
    EXPECT_EQ(manager().providers().size(), 3u);
}

TEST_F(RewardAdManagerTest, TheOwnModeLeavesTheFilteredAndCurrencyCallsAlone) {
    // A ready network is registered, so the false below can't come from having none. The filtered
    // calls send no message, not even a failure, and the currency listener must never run.
    add("adcolony", {true});
    EXPECT_FALSE(manager().isRewardedVideoAvailableFiltered("help", "f"));
    manager().requestRewardedVideoFiltered("help", "f");
    manager().customOptInFiltered(true, "f");
    manager().listenForCurrencyEvent([](const runtime::Value&) { FAIL(); });
    manager().showCurrencyOffer();
    EXPECT_TRUE(messages_.empty());
}

TEST_F(RewardAdManagerTest, TheRewardedOrderIsReadButNotApplied) {
    // Two lists are at work: priorityList(), which decides the choice, and rewardedOrder(), which
    // holds what the server sent. The fallback used for an unreadable answer is the built-in list
    // without testRewardVideoAd.
    const std::vector<std::string> builtIn = {"mediabrix", "hyprmx",   "supersonic",
                                              "inmobi",    "adcolony", "testRewardVideoAd"};
    const std::vector<std::string> fallback = {"mediabrix", "hyprmx", "supersonic", "inmobi",
                                               "adcolony"};
    // In an array each entry becomes text, so 7 is kept as "7". Text that is no JSON counts as
    // read and gives the fallback, while an object counts as read but leaves the order empty. With
    // status 500 the body "[]" is not used, and the order stays unread.
    const struct {
        const char* name;
        qvtest::ScriptedReply reply;
        bool read;
        std::vector<std::string> order;
    } cases[] = {
        {"an array",
         qvtest::ScriptedReply::text(R"(["testRewardVideoAd","adcolony",7])"),
         true,
         {"testRewardVideoAd", "adcolony", "7"}},
        {"no JSON", qvtest::ScriptedReply::text("<html>oops</html>"), true, fallback},
        {"an object", qvtest::ScriptedReply::text(R"({"order":["adcolony"]})"), true, {}},
        {"a server error", qvtest::ScriptedReply::text("[]", 500), false, {}},
        {"a dropped connection", qvtest::ScriptedReply::drop(), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old manager is dropped and the log cleared first, so that the wait further down
        // can't be ended by an error line from the row before.
        manager_.reset();
        debug_.clear();
        runtime::TraceCapture trace;
        server_.script("/api/getRewardedAdOrder", c.reply);
        const std::size_t before = server_.requestCount();
        // Called just to build the manager, which sends the request. The reply has to be scripted
        // and the request count noted before this line.
        manager();
        EXPECT_TRUE(logged("Rewarded Ad flow request:" + server_.url("/api/getRewardedAdOrder")));
        // The request ends in one of two ways, an order read or a logged error, and waiting for
        // either keeps the failing rows from running into the time limit.
        ASSERT_TRUE(pumpUntil([&] {
            return manager().orderRead() || logged("RewardAdManager: error receiving json data");
        }));
        EXPECT_EQ(server_.requestCount(), before + 1);
        const auto request = server_.requests().back();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.query, "");
        EXPECT_EQ(manager().orderRead(), c.read);
        EXPECT_EQ(manager().rewardedOrder(), c.order);
        EXPECT_EQ(manager().priorityList(), builtIn);
        const bool unparsed = std::string(c.name) == "no JSON";
        const auto& traced = trace.lines();
        // The message about unreadable data goes to the trace and not to the debug sink, so it is
        // counted in the one and must be absent from the other.
        EXPECT_EQ(std::count(traced.begin(), traced.end(),
                             "RewardAdManager: error getting needed information from json data"),
                  unparsed ? 1 : 0);
        EXPECT_FALSE(logged("RewardAdManager: error getting needed information from json data"));
    }
    // With an order read that puts the test provider first, providers still go by the
    // built-in list.
    manager_.reset();
    server_.script("/api/getRewardedAdOrder",
                   qvtest::ScriptedReply::text(R"(["testRewardVideoAd","adcolony"])"));
    manager();
    ASSERT_TRUE(pumpUntil([&] { return manager().orderRead(); }));
    ASSERT_EQ(manager().rewardedOrder().front(), "testRewardVideoAd");
    // The test provider leads both the order from the server and the registration, and both
    // networks are ready. Adcolony is still shown, which leaves the built-in list as the deciding
    // one.
    const auto test = add("testRewardVideoAd", {true}, true);
    const auto adcolony = add("adcolony", {true}, true);
    ASSERT_TRUE(check());
    manager().requestRewardedVideo();
    EXPECT_EQ(adcolony->shown, 1);
    EXPECT_EQ(test->shown, 0);
}

}  // namespace
}  // namespace ads
