// The rewarded video's dialogue modules: found by orientation (a storage copy winning), the
// opt-in's frames and its claim and cancel, the result overlays' close timers and the GPU
// layer's input while any of them shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/RewardDialogs.h"
#include "hostbase/FileStorage.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Snapshot.h"
#include "runtime/text/TextField.h"
#include "testing/GoldenCheck.h"
#include "testing/StageHarness.h"
#include "testing/TestOutput.h"

namespace ads {
namespace {

using hostbase::ALSettings;
using S = hostbase::QVGameWrapperStatics;
using M = RewardDialogs;
using runtime::testing::StageHarness;

// Drives RewardDialogs on a simulated stage and checks what a player or the host would notice: the
// modules' roots, texts, visible parts, log lines and input switches. The fixture's constructor
// hooks the process-wide debug line sink and the GPU layer's input switch, so both write into its
// own lists. A test sets the orientation, stored files or settings first and then builds the
// dialogs, because modules are chosen while they load. After that, taps and advances of the
// harness clock move things on, with times in milliseconds. The destructor undoes the shared state
// so that the next test starts from defaults.
class RewardDialogsTest : public ::testing::Test {
  protected:
    RewardDialogsTest() {
        S::ORIENTATION = "landscape";
        // The sink is shared by the whole process, so the one it replaces is kept and put back by
        // the destructor.
        previous_ =
            hostbase::setDebugLineSink([this](std::string_view l) { lines.emplace_back(l); });
        RewardDialogs::setGpuLayerInput([this](bool on) {
            input.push_back(on);
            return true;
        });
    }
    ~RewardDialogsTest() override {
        // The dialogs go first, while the hooks still point at a live fixture. Both hooks capture
        // this, so they must be gone before the members they write to are destroyed.
        dialogs.reset();
        RewardDialogs::setGpuLayerInput(nullptr);
        hostbase::setDebugLineSink(previous_);
        ALSettings::clear();
        S::resetStatics();
        // Stored files outlast a test. One left behind would win over the built-in module in a
        // later test, so all six possible names are removed, whether or not this test wrote them.
        for (const auto* files : {M::kLandscapeFiles, M::kPortraitFiles})
            for (int m = 0; m < 3; ++m)
                std::filesystem::remove(hostbase::FileStorage::getStorageDirectory() /
                                        (std::string(files[m]) + ".json"));
    }

    // Builds the dialogs and lets the clock run 1 ms, after which the tests expect loading to have
    // ended. Orientation, stored files and settings must be in place before this call.
    RewardDialogs& start() {
        dialogs = std::make_unique<RewardDialogs>(
            harness_.stagePtr(), RewardDialogs::Callbacks{[this] { ++optIns; },
                                                          [this] {
                                                              // The claim callback just counts, but this one also
                                                              // closes the opt-in, as a host would. The cancel
                                                              // test relies on that to see the dialog go and the
                                                              // input come back.
                                                              ++cancels;
                                                              dialogs->closeOptIn();
                                                          }});
        harness_.advance(1);
        return *dialogs;
    }
    // Writes a module where the loader looks before its built-in copy. The temporary stream closes
    // at the end of the statement, so the file is complete before start() reads it.
    static void store(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(hostbase::FileStorage::getStorageDirectory());
        std::ofstream(hostbase::FileStorage::getStorageDirectory() / (name + ".json")) << text;
    }
    bool logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Looks below the "dialog" child of the module's root, so names are given without that prefix.
    std::shared_ptr<runtime::DisplayObject> part(M::Module m, const std::string& name) const {
        return StageHarness::find(*dialogs->root(m), "dialog/" + name);
    }
    bool visible(const char* name) const { return part(M::OptIn, name)->visible(); }
    // Taps the middle of a part through the stage, as a player would, after checking that it
    // exists and is visible. A failed ASSERT leaves this helper but not the calling test, which
    // goes on to its next expectation.
    void tap(M::Module m, const char* name) {
        const auto p = part(m, name);
        ASSERT_TRUE(p) << name;
        ASSERT_TRUE(p->visible()) << name;
        harness_.tap(StageHarness::centreOf(*p));
    }
    std::string textOf(M::Module m, const char* name) const {
        const auto node = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(part(m, name));
        const auto field = std::dynamic_pointer_cast<runtime::TextField>(node->getChildAt(0));
        return field ? field->text() : "<none>";
    }

    // Declared before the dialogs, which use its stage, so it is destroyed after them.
    StageHarness harness_;
    std::unique_ptr<RewardDialogs> dialogs;
    std::vector<std::string> lines;
    // One entry per switch call, false for off. The size therefore counts the calls, and a
    // repeated value is a call too.
    std::vector<bool> input;
    int optIns = 0, cancels = 0;
    hostbase::DebugLineSink previous_;
};

TEST_F(RewardDialogsTest, EachOrientationFindsItsModulesAndAStorageCopyWins) {
    struct Case {
        const char* orientation;
        const char* stored;  // a module put into application storage, or none
        // Indexed by the Module value, so the names must stay in the order failure, success,
        // opt-in.
        const char* roots[3];
    };
    const Case cases[] = {
        {"landscape", nullptr, {"rewardFailure-l", "rewardSuccess-l", "brandOptIn-l"}},
        {"portrait", nullptr, {"rewardFailure-p", "rewardSuccess-p", "brandOptIn-p"}},
        {"landscape", "rewardSuccess-l", {"rewardFailure-l", "stored", "brandOptIn-l"}},
        {"portrait", "brandOptIn-p", {"rewardFailure-p", "rewardSuccess-p", "stored"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.orientation) + " " + (c.stored ? c.stored : "-"));
        S::ORIENTATION = c.orientation;
        // The root is named "stored", unlike any built-in root, so the name alone tells which copy
        // was loaded.
        if (c.stored) store(c.stored, R"({"root": {"name": "stored"}})");
        // Without this, the load lines of an earlier case would satisfy the checks below.
        lines.clear();
        start();
        for (const M::Module m : {M::Failure, M::Success, M::OptIn}) {
            ASSERT_TRUE(dialogs->loaded(m));
            EXPECT_EQ(dialogs->root(m)->name(), c.roots[m]);
        }
        EXPECT_TRUE(logged("optIn Overlay load complete"));
        EXPECT_TRUE(logged("reward successOverlay load complete"));
        EXPECT_TRUE(logged("reward failure Overlay load complete"));
        // Checks both ways: the portrait file is requested in portrait and not in landscape.
        EXPECT_EQ(logged("Loading:rewardFailure-p.json"), std::string(c.orientation) == "portrait");
        S::ORIENTATION = std::string(c.orientation) == "landscape" ? "portrait" : "landscape";
        harness_.advance(1);  // a later change of orientation loads nothing new
        EXPECT_EQ(dialogs->root(M::Failure)->name(), c.roots[M::Failure]);
        dialogs.reset();
        // Otherwise a later case with the same orientation would load this copy instead of the
        // built-in one.
        if (c.stored)
            std::filesystem::remove(hostbase::FileStorage::getStorageDirectory() /
                                    (std::string(c.stored) + ".json"));
    }
}

TEST_F(RewardDialogsTest, ABadOrMissingBundleIsLoggedAndThatDialogStaysAbsent) {
    store("brandOptIn-l", "{ not json");
    // Valid JSON, but with a number where the children belong. It must fail just as the unparsable
    // text does, which gives the two error lines counted below.
    store("rewardSuccess-l", R"({"root": {"name": "r", "children": 3}})");
    start();
    EXPECT_FALSE(dialogs->loaded(M::OptIn));
    EXPECT_FALSE(dialogs->loaded(M::Success));
    EXPECT_TRUE(dialogs->loaded(M::Failure));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error loading overlay"), 2);
    EXPECT_FALSE(dialogs->showOptIn());
    EXPECT_FALSE(dialogs->showSuccess());
    EXPECT_TRUE(input.empty());  // nothing showed, nothing switched
    // The failure module did load, so this also shows that loading alone puts nothing on the
    // stage.
    EXPECT_EQ(harness_.stage().numChildren(), 0);
}

TEST_F(RewardDialogsTest, OptInFramesLeadToTheClaimOrTheCancel) {
    start();
    dialogs->setTitle("Free hint");
    dialogs->setOffer("Watch a video for 1 free hint");
    ASSERT_TRUE(dialogs->showOptIn());
    // The last child is drawn on top, so the dialog must cover whatever else is on the stage.
    EXPECT_EQ(harness_.stage().getChildAt(harness_.stage().numChildren() - 1),
              dialogs->root(M::OptIn));
    EXPECT_EQ(input, std::vector<bool>{false});
    EXPECT_EQ(textOf(M::OptIn, "achievementText"), "Free hint");
    EXPECT_EQ(textOf(M::OptIn, "rewardText"), "Watch a video for 1 free hint");

    struct Step {
        const char* tap;
        int frame;  // after the tap
    };
    // Each path: the frame buttons, then the host's button at the end.
    const std::vector<Step> claim = {{"sureButton", 2}, {"noThanksButton2", 3}, {"waitButton", 2}};
    // The path runs from frame 1 to 2, on to 3 and back to 2. It ends on 2 because the claim
    // button is visible there.
    for (const auto& s : claim) {
        SCOPED_TRACE(s.tap);
        tap(M::OptIn, s.tap);
        EXPECT_EQ(dialogs->optInFrame(), s.frame);
    }
    EXPECT_TRUE(visible("rewardText"));
    EXPECT_TRUE(visible("btn_claimReward"));
    EXPECT_FALSE(visible("btn_cancel"));
    tap(M::OptIn, "btn_claimReward");
    EXPECT_EQ(optIns, 1);
    EXPECT_TRUE(dialogs->showing(M::OptIn));  // until the result arrives
    // The claim callback leaves the dialog open, so the test removes it in the host's place, and
    // that switches the input back on.
    dialogs->removeOptIn();
    EXPECT_EQ(input, (std::vector<bool>{false, true}));

    // Shown again after a claim from frame 2: frame 1, the offer and the claim hidden.
    ASSERT_TRUE(dialogs->showOptIn());
    EXPECT_EQ(dialogs->optInFrame(), 1);
    EXPECT_FALSE(visible("rewardText"));
    EXPECT_FALSE(visible("btn_claimReward"));
    EXPECT_TRUE(visible("achievementText"));
    EXPECT_TRUE(dialogs->showOptIn());  // showing already: no second switch
    // Off, on and off again: the repeated showOptIn() above added no fourth entry.
    EXPECT_EQ(input.size(), 3u);
    // From frame 1 the refusal leads straight to frame 3, where the cancel button is.
    tap(M::OptIn, "noThanksButton");
    EXPECT_EQ(dialogs->optInFrame(), 3);
    tap(M::OptIn, "btn_cancel");
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(optIns, 1);
    EXPECT_FALSE(dialogs->showing(M::OptIn));
    EXPECT_EQ(input.back(), true);
}

TEST_F(RewardDialogsTest, TextsBeforeAnyCheckAreInitialAndTheConfirmationIsWritten) {
    start();
    EXPECT_EQ(textOf(M::OptIn, "achievementText"), "initial");
    EXPECT_EQ(textOf(M::Success, "finalRewardText"), "initial");
    dialogs->setConfirmation("You earned 1 free hint");
    EXPECT_EQ(textOf(M::Success, "finalRewardText"), "You earned 1 free hint");
}

TEST_F(RewardDialogsTest, EveryShowingStartsItsOwnCloseTimerAndAButtonLeavesItRunning) {
    start();
    ASSERT_TRUE(dialogs->showSuccess());
    EXPECT_TRUE(logged("RewardAdManager: Starting Close Timer"));
    harness_.advance(3000);
    tap(M::Success, "btn_closeConfirmation");
    EXPECT_FALSE(dialogs->showing(M::Success));
    EXPECT_EQ(input, (std::vector<bool>{false, true}));
    // The clock now stands at 5,000 ms. The success timer, started at 0, still has 5,000 to run,
    // and the failure's own will end at 15,000.
    harness_.advance(2000);
    ASSERT_TRUE(dialogs->showFailure());
    EXPECT_EQ(input.back(), false);
    harness_.advance(4999);
    EXPECT_TRUE(dialogs->showing(M::Failure));
    harness_.advance(1);  // the success overlay's timer: 5,000 ms after the failure appeared
    EXPECT_FALSE(dialogs->showing(M::Failure));
    EXPECT_TRUE(logged("RewardAdManager: Closing Overlays from Timer"));
    EXPECT_EQ(input.back(), true);
    // The clock stands at 10,000 ms here, so the next 5,000 reach the end of the failure's timer.
    const auto before = input.size();
    harness_.advance(5000);  // the failure's own timer ends on nothing shown: input on again
    EXPECT_EQ(input.size(), before + 1);
    EXPECT_EQ(input.back(), true);

    // A second success while the first shows starts no second timer.
    lines.clear();
    ASSERT_TRUE(dialogs->showSuccess());
    ASSERT_TRUE(dialogs->showSuccess());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RewardAdManager: Starting Close Timer"), 1);
}

TEST_F(RewardDialogsTest, InputStaysOffWhileAnyDialogShows) {
    start();
    ASSERT_TRUE(dialogs->showOptIn());
    ASSERT_TRUE(dialogs->showFailure());
    harness_.advance(10000);  // the failure's timer: the opt-in still shows
    // The failure has closed by now, but closing one dialog must not switch the input on beneath
    // another. It comes back with the last one.
    EXPECT_EQ(input.back(), false);
    dialogs->closeOptIn();
    EXPECT_EQ(input.back(), true);
}

TEST_F(RewardDialogsTest, ForcedNoScaleStretchesEachModuleToTheStage) {
    StageHarness big(1280, 800);
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        // Settings are shared and outlast a pass, so they are cleared before each one and set
        // before the dialogs are built.
        ALSettings::clear();
        if (forced) ALSettings::setSetting("stg", "noScaleForced");
        RewardDialogs d(big.stagePtr(), {});
        big.advance(1);
        for (const M::Module m : {M::Failure, M::Success, M::OptIn}) {
            // The modules are laid out for 1024 by 600, so 1280 / 1024 gives 1.25 and 800 / 600
            // gives 4/3. The two axes stretch independently. The second ratio has no exact binary
            // form, hence the tolerance.
            EXPECT_DOUBLE_EQ(d.root(m)->scaleX(), forced ? 1.25 : 1);
            EXPECT_NEAR(d.root(m)->scaleY(), forced ? 4.0 / 3 : 1, 1e-9);
        }
    }
}

TEST_F(RewardDialogsTest, PicturesOfEachDialog) {
    for (const char* orientation : {"landscape", "portrait"}) {
        S::ORIENTATION = orientation;
        const bool wide = std::string(orientation) == "landscape";
        start();
        dialogs->setTitle("Free hint");
        dialogs->setOffer("Watch a short video and get 1 free hint");
        dialogs->setConfirmation("You earned 1 free hint. Enjoy!");
        ASSERT_TRUE(dialogs->showOptIn());
        const auto folder = runtime::testing::testOutputFolder("ads");
        std::filesystem::create_directories(folder);
        // Draws a module's root directly at the size of its orientation, so the result dialogs can
        // be pictured without being shown. A name such as "brandOptIn-frame2" becomes
        // "brandOptIn-frame2-p.png" in portrait.
        const auto shoot = [&](M::Module m, const std::string& name) {
            EXPECT_TRUE(runtime::snapshot(*dialogs->root(m), wide ? 1024 : 600, wide ? 600 : 1024,
                                          0xFF505050)
                            .writePng(folder / (name + (wide ? "-l" : "-p") + ".png")));
        };
        const auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(dialogs->root(M::OptIn));
        // The dialog as it first shows: a golden, so that a part lost or moved shows up.
        if (wide)
            runtime::testing::expectGolden(
                runtime::snapshot(*dialogs->root(M::OptIn), 1024, 600, 0xFF505050),
                "ads/brandOptIn-l", runtime::testing::looseText());
        // Sets the frames directly instead of tapping through them. This must follow the golden
        // comparison, which expects the dialog as it first shows.
        for (int f = 1; f <= 3; ++f) {
            clip->gotoAndStop(f);
            shoot(M::OptIn, "brandOptIn-frame" + std::to_string(f));
        }
        shoot(M::Success, "rewardSuccess");
        shoot(M::Failure, "rewardFailure");
        dialogs.reset();
    }
}

}  // namespace
}  // namespace ads
