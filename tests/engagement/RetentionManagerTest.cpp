// The newsletter sign-up: the e-mail button at the main menu, the opt-in dialogue module in
// place of an advert (the pack's own modules, and hand-made ones in application storage), and
// the prepared mail opened as a mailto: link.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engagement/RetentionManager.h"
#include "hostbase/FileStorage.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/display/Stage.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/net/UrlEncoding.h"
#include "runtime/render/Snapshot.h"
#include "testing/StageHarness.h"
#include "testing/TestOutput.h"

namespace engagement {
namespace {

using hostbase::ALSettings;
using S = hostbase::QVGameWrapperStatics;

// The manager instance, the settings, the orientation and the recorded links are all static, so
// each test begins and ends by putting them back.
class RetentionManagerTest : public ::testing::Test {
  protected:
    RetentionManagerTest() {
        // The orientation picks the module that is loaded: landscape takes newsletterSignUp-l and
        // portrait newsletterSignUp-p.
        S::ORIENTATION = "landscape";
        // The sink captures this fixture, so the destructor must put the previous one back before
        // the fixture is gone.
        previous_ =
            hostbase::setDebugLineSink([this](std::string_view l) { lines.emplace_back(l); });
        runtime::clearRecordedUrls();
    }
    ~RetentionManagerTest() override {
        // The manager goes first, while the sink is still in place and lines still exists, so
        // anything it logs on its way out has somewhere to go.
        RetentionManager::INSTANCE.reset();
        hostbase::setDebugLineSink(previous_);
        ALSettings::clear();
        S::resetStatics();
        runtime::clearRecordedUrls();
        // A module left in storage would be loaded by the next test in place of the pack's own.
        // Removing a file that is not there is no error, so tests that stored nothing pass through
        // here too.
        for (const char* f : {"newsletterSignUp-l.json", "newsletterSignUp-p.json"})
            std::filesystem::remove(hostbase::FileStorage::getStorageDirectory() / f);
    }

    // A manager on this test's stage, its module loaded.
    RetentionManager& start(const std::string& eml, runtime::testing::StageHarness* on = nullptr) {
        // The setting has to be in place before the manager is constructed. An empty eml still
        // counts as present and switches the sign-up on, so a test of the absent setting cannot
        // use this helper.
        ALSettings::setSetting("eml", eml);
        auto& harness = on ? *on : harness_;
        RetentionManager::INSTANCE = std::make_shared<RetentionManager>(harness.stagePtr());
        // Loading finishes only once the stage advances. Without this step optInLoaded() would
        // still be false and an offer would be refused.
        harness.advance(1);
        return *RetentionManager::INSTANCE;
    }
    bool logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The tap goes to harness_, so this suits only a manager started on the fixture's own stage. A
    // failed ASSERT leaves just this helper; the calling test carries on.
    void tapPart(const char* name) {
        const auto part = runtime::testing::StageHarness::find(
            *RetentionManager::INSTANCE->optInOverlay(), std::string("dialog/") + name);
        ASSERT_TRUE(part) << name;
        harness_.tap(runtime::testing::StageHarness::centreOf(*part));
    }
    // The decoded fields of the one link opened.
    struct Mail {
        std::string to, subject, body;
    };
    Mail openedMail() {
        const auto urls = runtime::recordedUrls();
        // ASSERT cannot be used in a function that returns a value, so the count is only expected.
        // With no link at all an empty Mail comes back, and the caller's comparisons fail instead
        // of reading from an empty list.
        EXPECT_EQ(urls.size(), 1u);
        if (urls.empty()) return {};
        const std::string& link = urls.back();
        EXPECT_EQ(link.rfind("mailto:", 0), 0u) << link;
        const auto q = link.find('?');
        Mail m{runtime::percentDecode(link.substr(7, q - 7)), {}, {}};
        for (const auto& [k, v] : runtime::decodeForm(link.substr(q + 1))) {
            if (k == "subject") m.subject = v;
            if (k == "body") m.body = v;
        }
        // A mail link writes each line break as CR LF.
        for (auto at = m.body.find("\r\n"); at != std::string::npos; at = m.body.find("\r\n")) {
            // Only the CR is erased, leaving the LF, so the body can be compared with text that
            // uses plain \n. Each pass removes one pair, so the loop ends.
            m.body.erase(at, 1);
        }
        return m;
    }

    runtime::testing::StageHarness harness_;
    std::vector<std::string> lines;
    hostbase::DebugLineSink previous_;
};

TEST_F(RetentionManagerTest, WithoutTheSettingNothingShowsAndNoModuleLoads) {
    // Built directly, since start() would set eml. The stage is advanced all the same, so that a
    // module load would have had its chance to happen.
    RetentionManager::INSTANCE = std::make_shared<RetentionManager>(harness_.stagePtr());
    harness_.advance(1);
    RetentionManager::receiveGameState("main_menu");
    EXPECT_FALSE(RetentionManager::INSTANCE->buttonShown());
    EXPECT_FALSE(RetentionManager::INSTANCE->optInLoaded());
    EXPECT_FALSE(RetentionManager::showEmailSignUpAd());
    EXPECT_EQ(harness_.stage().numChildren(), 0);
    // The received state is logged even when the sign-up is off, and this being the only line
    // shows that no load was reported.
    EXPECT_EQ(lines, std::vector<std::string>{"RetentionManager: received game state: main_menu"});
}

TEST_F(RetentionManagerTest, ButtonShowsAtEachMainMenuOnTopAndLeavesAtAnyOtherState) {
    start("");  // present and empty: on
    RetentionManager::receiveGameState("main_menu");
    // The new sprite covers the button, which sits at index 0. The second main_menu has to lift
    // the button above it, to index 1.
    harness_.stage().addChild(std::make_shared<runtime::Sprite>());
    RetentionManager::receiveGameState("main_menu");
    const auto& button = RetentionManager::INSTANCE->emailButton();
    EXPECT_EQ(harness_.stage().getChildAt(harness_.stage().numChildren() - 1), button);
    EXPECT_EQ(harness_.stage().getChildIndex(button.get()), 1);  // one button only
    // The height used when eml has no yLocation entry.
    EXPECT_EQ(button->y(), 50);
    EXPECT_GT(button->width(), 40);  // its picture
    RetentionManager::receiveGameState("level_select");
    EXPECT_FALSE(RetentionManager::INSTANCE->buttonShown());
}

TEST_F(RetentionManagerTest, ButtonPlaceFollowsYLocationAndForcedNoScale) {
    // With noScaleForced the button is doubled on this stage and its yLocation of 120 is scaled
    // along with it, to 240. Without it both stay as given: scale 1 and y 120.
    runtime::testing::StageHarness big(2048, 1200);
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        // Without this, the stg setting of the first round would still hold in the second.
        ALSettings::clear();
        if (forced) ALSettings::setSetting("stg", "noScaleForced");
        start("yLocation,120", &big);
        RetentionManager::receiveGameState("main_menu");
        const auto& button = RetentionManager::INSTANCE->emailButton();
        EXPECT_EQ(button->scaleX(), forced ? 2 : 1);
        EXPECT_EQ(button->scaleY(), forced ? 2 : 1);
        EXPECT_EQ(button->y(), forced ? 240 : 120);
        EXPECT_EQ(button->x(), 0);
        // The manager was made on the stage of the local harness, so it is dropped here and does
        // not outlive that harness.
        RetentionManager::INSTANCE.reset();
    }
}

TEST_F(RetentionManagerTest, MailsFromTheMenuAndFromTheOptInDifferInTheirSubject) {
    struct Case {
        const char* eml;
        bool fromMenu;
        std::string to, subject;
    };
    // The subject has a dash when the mail comes from the menu button and a colon when it comes
    // from the opt-in. In eml, semicolons part the entries and a comma parts key from value: the
    // third row's name replaces "game" in the subject, and its list replaces the default mailbox.
    const Case cases[] = {
        {"", true, RetentionManager::kNewsletterMailbox, "Newsletter Sign Up From - game"},
        {"", false, RetentionManager::kNewsletterMailbox, "Newsletter Sign Up From : game"},
        {"name,Velmora HD;list,news@shop.example", true, "news@shop.example",
         "Newsletter Sign Up From - Velmora HD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        // openedMail() expects exactly one recorded link, so the previous case's link must go
        // first.
        runtime::clearRecordedUrls();
        ALSettings::clear();
        auto& m = start(c.eml);
        if (c.fromMenu) {
            RetentionManager::receiveGameState("main_menu");
            harness_.tap(runtime::testing::StageHarness::centreOf(*m.emailButton()));
        } else {
            ASSERT_TRUE(RetentionManager::showEmailSignUpAd());
            tapPart("btn_signUp");
            // Signing up closes the dialogue as well as opening the mail.
            EXPECT_FALSE(m.optInShown());
        }
        const Mail mail = openedMail();
        EXPECT_EQ(mail.to, c.to);
        EXPECT_EQ(mail.subject, c.subject);
        // The body is the same for all three cases, so neither the name nor the way in affects it.
        EXPECT_EQ(mail.body,
                  "With this Android newsletter, you'll be first to learn about our new games and "
                  "will be able to take advantage of special promotions available exclusively for "
                  "subscribers!\n\nYou can unsubscribe at any time through a link in every "
                  "email.\n\nBy sending this email, you agree to receive our Hidden Object "
                  "newsletter.\n\nWe respect your privacy, and will never share your "
                  "information.  Read our Privacy Policy:\n" +
                      std::string(RetentionManager::kPrivacyPolicyAddress));
        EXPECT_TRUE(logged("RetentionManager: Opening Email"));
        EXPECT_TRUE(logged("RetentionManager: Email should have opened"));
        RetentionManager::INSTANCE.reset();
    }
}

TEST_F(RetentionManagerTest, OptInShowsOnceOnTopAndNoThanksClosesIt) {
    auto& m = start("name,pack");
    ASSERT_TRUE(m.optInLoaded());
    EXPECT_TRUE(logged("RetentionManager: optIn Overlay load complete"));
    EXPECT_TRUE(logged("RetentionManager: Found user sign up button."));
    // This sprite goes on the stage before the dialogue does, so the dialogue must end up at index
    // 1 of 2. A second copy from the repeated call would make 3 children.
    harness_.stage().addChild(std::make_shared<runtime::Sprite>());
    EXPECT_TRUE(RetentionManager::showEmailSignUpAd());
    EXPECT_TRUE(RetentionManager::showEmailSignUpAd());  // already up: no second copy
    EXPECT_EQ(harness_.stage().getChildAt(harness_.stage().numChildren() - 1), m.optInOverlay());
    EXPECT_EQ(harness_.stage().numChildren(), 2);
    EXPECT_TRUE(logged("RetentiondManager: stopInput"));
    RetentionManager::receiveGameState("level_end");  // no game state closes it
    EXPECT_TRUE(m.optInShown());
    // Declining takes the dialogue down without opening a link, and input is resumed to match the
    // stopInput logged when it went up.
    tapPart("btn_noThanks");
    EXPECT_FALSE(m.optInShown());
    EXPECT_TRUE(runtime::recordedUrls().empty());
    EXPECT_TRUE(logged("RetentionManager: resumeInput"));
}

TEST_F(RetentionManagerTest, OfferIsRefusedWhenSwitchedOffOrNotLoaded) {
    // This entry switches off the offer alone. The module is still loaded, and the menu button can
    // still open the mail.
    auto& off = start("showEmailAd,false");
    EXPECT_TRUE(off.optInLoaded());
    EXPECT_FALSE(RetentionManager::showEmailSignUpAd());
    EXPECT_TRUE(logged("RetentiondManager: Email Ad Disabled"));
    RetentionManager::receiveGameState("main_menu");  // the button still works
    harness_.tap(runtime::testing::StageHarness::centreOf(*off.emailButton()));
    EXPECT_EQ(runtime::recordedUrls().size(), 1u);

    ALSettings::clear();
    ALSettings::setSetting("eml", "");
    // Constructed without start(), because start() advances the stage and would let the load
    // finish.
    RetentionManager::INSTANCE = std::make_shared<RetentionManager>(harness_.stagePtr());
    EXPECT_FALSE(RetentionManager::showEmailSignUpAd());  // still loading
    // The lines are not cleared between the two halves, so this covers both refusals: a refused
    // offer must not leave the game with its input stopped.
    EXPECT_FALSE(logged("RetentiondManager: stopInput"));
}

TEST_F(RetentionManagerTest, EachOrientationLoadsItsOwnModuleWithBothButtons) {
    for (const auto& [orientation, root] : {std::pair{"landscape", "newsletterSignUp-l"},
                                            std::pair{"portrait", "newsletterSignUp-p"}}) {
        SCOPED_TRACE(orientation);
        // Set before start(), since the manager chooses its module while loading.
        S::ORIENTATION = orientation;
        // Both modules log the same child names, so the first round's lines would otherwise
        // satisfy the second round's checks.
        lines.clear();
        auto& m = start("");
        ASSERT_TRUE(m.optInLoaded());
        EXPECT_EQ(m.optInOverlay()->name(), root);
        EXPECT_TRUE(logged("child name: btn_signUp"));
        EXPECT_TRUE(logged("child name: btn_noThanks"));
        // For a person to look at: the opt-in on a stage of its orientation.
        const bool wide = std::string(orientation) == "landscape";
        const auto folder = runtime::testing::testOutputFolder("engagement");
        std::filesystem::create_directories(folder);
        // The dialogue is drawn by itself and not through the stage, with width and height swapped
        // for portrait. Only the writing of the picture is checked, not its pixels.
        EXPECT_TRUE(
            runtime::snapshot(*m.optInOverlay(), wide ? 1024 : 600, wide ? 600 : 1024, 0xFF505050)
                .writePng(folder / (std::string(root) + ".png")));
        RetentionManager::INSTANCE.reset();
    }
}

TEST_F(RetentionManagerTest, ButtonsAreFoundOnlyAlongTheFirstChildren) {
    // Wraps a list of children in the smallest module that loads: no symbols, and a root named r.
    const auto bundle = [](const std::string& children) {
        return R"({"symbols": {}, "root": {"name": "r", "children": )" + children + "}}";
    };
    struct Case {
        const char* name;
        std::string text;
        bool found;
    };
    // The search goes from the root to its first child, then to that one's first child, and so on.
    // In the first case this path runs through a and b to the buttons. In the second it ends at a,
    // which has no children, and b is never entered.
    const Case cases[] = {
        {"under the first child of the first child",
         bundle(R"([{"name": "a", "children": [{"name": "b", "children": [
                     {"name": "btn_signUp"}, {"name": "btn_noThanks"}]}]}])"),
         true},
        {"under the root's second child", bundle(R"([{"name": "a"}, {"name": "b", "children": [
                     {"name": "btn_signUp"}, {"name": "btn_noThanks"}]}])"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored module takes precedence over the pack's own, whose buttons would be found in
        // both cases.
        ASSERT_TRUE(hostbase::FileStorage::storeFile("newsletterSignUp-l.json", c.text));
        lines.clear();
        start("");
        EXPECT_EQ(logged("RetentionManager: Found user sign up button."), c.found);
        RetentionManager::INSTANCE.reset();
    }
}

TEST_F(RetentionManagerTest, BrokenOrMissingModuleLeavesTheOptInAbsent) {
    // The three texts fail in different ways: one is not JSON, one has a number where the list of
    // children belongs, and one names a picture by a path that climbs out of its folder. Each must
    // end in the same error line.
    for (const char* text : {"{not json", R"({"root": {"children": 3}})",
                             R"({"symbols": {"x": {"kind": "bitmap", "file": "../../secret.png"}},
                                 "root": {}})"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(hostbase::FileStorage::storeFile("newsletterSignUp-l.json", text));
        lines.clear();
        auto& m = start("");
        EXPECT_TRUE(logged("RetentionManager: Error loading overlay"));
        // The failed load leaves the manager itself in being, so m can still be used, and an offer
        // is simply refused.
        EXPECT_FALSE(m.optInLoaded());
        EXPECT_FALSE(RetentionManager::showEmailSignUpAd());
        RetentionManager::receiveGameState("main_menu");  // the button still works
        EXPECT_TRUE(m.buttonShown());
        RetentionManager::INSTANCE.reset();
    }
}

}  // namespace
}  // namespace engagement
