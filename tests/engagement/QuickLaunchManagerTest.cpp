// Lock-screen quick launch: the launcher's opt-in at each main menu, the settings button at
// the stage's top right, the settings action bound in any case, and the overlay location that
// the pack's own quickLaunch overlay shows at.
#include "engagement/QuickLaunchManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "engagement/OverlayManager.h"
#include "engagement/desktop/DesktopLockScreen.h"
#include "hostbase/NativeExtension.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/render/Snapshot.h"
#include "testing/TestOutput.h"

namespace engagement::testing {
namespace {

using desktop::DesktopLockScreen;
using Lines = std::vector<std::string>;

constexpr double kButton = 72;  // the settings picture's size

// The manager, the overlays, the application id and the extension registry are process-wide, so
// the destructor has to empty each of them or one test's state would reach the next.
class QuickLaunchManagerTest : public OverlayFixture {
  protected:
    QuickLaunchManagerTest() {
        // The pack's own overlays and pictures, as the build puts them beside the app.
        const auto generated = ownPacks().parent_path();
        // The contents of both trees are merged into the one packages folder. Without an overwrite
        // option a copy onto an existing file is an error, so the two trees must not hold the same
        // relative path.
        fs::copy(generated / "packs", packages_, fs::copy_options::recursive);
        fs::copy(generated / "pictures", packages_, fs::copy_options::recursive);
        // The manager hands this id to the launcher, which is why the expected call lists below
        // begin with start(com.quillvane.pack). It has to be set before start() runs.
        hostbase::ALSettings::applicationId = "com.quillvane.pack";
    }
    ~QuickLaunchManagerTest() override {
        QuickLaunchManager::_instance.reset();
        OverlayManager::resetForTests();
        hostbase::ALSettings::applicationId.clear();
        runtime::ExtensionRegistry::clear();
        hostbase::NativeExtension::closeAll();
    }
    // The setting is written before the manager is created. A null qui writes nothing, which lets
    // a test tell an absent setting from "false". After a second start() use the newly returned
    // reference, not the earlier one.
    QuickLaunchManager& start(const char* qui = "true") {
        if (qui) hostbase::ALSettings::setSetting("qui", qui);
        QuickLaunchManager::create();
        return *QuickLaunchManager::_instance;
    }
    // A game state as the host's fan-out passes it: the overlays first, then quick launch.
    static void report(const std::string& state) {
        // With this order, the location that quick launch raises at a main menu is the last one
        // the overlays are checked against, after the check for main_menu itself.
        OverlayManager::checkOverlaysWithGameLocation(state);
        QuickLaunchManager::checkOverlaysWithGameLocation(state);
    }
    Lines quickLaunchLines() const {
        Lines out;
        // A rfind limited to position 0 is a starts-with test, so overlay lines such as "Check
        // overlay with location of:" are left out and the rest keep their order.
        for (const auto& l : debug_)
            if (l.rfind("QuickLaunch", 0) == 0) out.push_back(l);
        return out;
    }
    // Being a member initialiser, this installs the launcher before the constructor's body and so
    // before any start(). The pointer is kept so that tests can read the recorded calls.
    std::shared_ptr<DesktopLockScreen> launcher_ = DesktopLockScreen::install();
};

TEST_F(QuickLaunchManagerTest, TheOptInAndTheButtonFollowTheMainMenu) {
    auto& manager = start();
    EXPECT_TRUE(manager.active);
    // The rows are reported one after another to the same manager, so optIns is a running total.
    // The second main_menu in a row raises it from 1 to 2 although the button is already up: the
    // opt-in follows each report, not each change of state.
    const struct {
        const char* state;
        bool buttonShown;
        int optIns;  // so far
    } steps[] = {{"level_select", false, 0}, {"main_menu", true, 1},  {"main_menu", true, 2},
                 {"playing", false, 2},      {"level_end", false, 2}, {"more_games", false, 2},
                 {"main_menu", true, 3},     {"game_end", false, 3}};
    for (const auto& s : steps) {
        report(s.state);
        EXPECT_EQ(manager.settingsButtonShown(), s.buttonShown) << s.state;
        int optIns = 0;
        // Each comparison adds 0 or 1. The launcher's list is not cleared between rows, which is
        // what makes the total cumulative.
        for (const auto& c : launcher_->calls()) optIns += c.function == "showOptIn";
        EXPECT_EQ(optIns, s.optIns) << s.state;
        // One button, on top of everything.
        int buttons = 0;
        for (int i = 0; i < harness_.stage().numChildren(); ++i)
            buttons += harness_.stage().getChildAt(i) == manager.settingsButton();
        EXPECT_EQ(buttons, s.buttonShown ? 1 : 0) << s.state;
        if (s.buttonShown) {
            EXPECT_EQ(harness_.stage().getChildAt(harness_.stage().numChildren() - 1),
                      manager.settingsButton());
        }
    }
    // Comparing the whole list also proves that showing the button does not open the settings by
    // itself.
    EXPECT_EQ(launcher_->callLines(),
              (Lines{"start(com.quillvane.pack)", "showOptIn()", "showOptIn()", "showOptIn()"}));
    EXPECT_EQ(quickLaunchLines(),
              (Lines{"QuickLaunch Creating", "QuickLaunch Finished",
                     "QuickLaunch: received game state: level_select",
                     "QuickLaunch: received game state: main_menu", "QuickLaunch Showing Opt-In",
                     "QuickLaunch: received game state: main_menu", "QuickLaunch Showing Opt-In",
                     "QuickLaunch: received game state: playing",
                     "QuickLaunch: received game state: level_end",
                     "QuickLaunch: received game state: more_games",
                     "QuickLaunch: received game state: main_menu", "QuickLaunch Showing Opt-In",
                     "QuickLaunch: received game state: game_end"}));
}

// The first three rows log nothing, so the setting is tested before "Creating" is written, and
// "TRUE" shows that the test is case-sensitive. The last two rows get as far as "Creating" but not
// "Finished", because the launcher is absent or refuses to start.
TEST_F(QuickLaunchManagerTest, OffItIgnoresEveryStateButStillBindsTheSettingsAction) {
    const struct {
        const char* qui;  // nullptr: no setting
        bool extension;
        const char* startFailure;  // nullptr: starts
        Lines launcherCalls;
        Lines lines;
    } cases[] = {
        {nullptr, true, nullptr, {}, {}},
        {"false", true, nullptr, {}, {}},
        {"TRUE", true, nullptr, {}, {}},
        {"true", false, nullptr, {}, {"QuickLaunch Creating"}},
        {"true",
         true,
         "no launcher in this build",
         {"start(com.quillvane.pack)"},
         {"QuickLaunch Creating"}},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.qui ? c.qui : "-") + (c.extension ? "" : " alone");
        hostbase::ALSettings::clear();
        hostbase::ALSettings::applicationId = "com.quillvane.pack";
        // The previous row's registration and open extensions go before the new launcher is
        // installed. Clearing afterwards would remove the new one too.
        runtime::ExtensionRegistry::clear();
        hostbase::NativeExtension::closeAll();
        launcher_ = c.extension ? DesktopLockScreen::install() : nullptr;
        // This dereferences launcher_, so a row with a startFailure must also have extension set
        // to true. The failure has to be arranged before start() makes the call.
        if (c.startFailure) launcher_->failStart(c.startFailure);
        debug_.clear();
        trace_.clear();
        runtime::LogCapture log;
        auto& manager = start(c.qui);
        for (const char* state : {"main_menu", "playing", "main_menu"}) report(state);
        // The action is sent although the manager is inactive. If nothing were bound to it, the
        // "Unhandled action" line would appear in the trace, which was emptied at the start of
        // this row.
        ActionManager::doAction(QuickLaunchManager::kSettingsAction);
        EXPECT_FALSE(manager.active) << name;
        EXPECT_FALSE(manager.settingsButtonShown()) << name;
        EXPECT_FALSE(traced("Unhandled action:showQuickLaunchSettings")) << name;
        EXPECT_EQ(quickLaunchLines(), c.lines) << name;
        if (launcher_) {
            EXPECT_EQ(launcher_->callLines(), c.launcherCalls) << name;
        }
        if (c.startFailure) {
            EXPECT_TRUE(log.contains(c.startFailure)) << name;
        }
    }
}

TEST_F(QuickLaunchManagerTest, TheSettingsButtonStandsAtTheTopRightFixedAtStart) {
    harness_.stage().setSize(800, 480);
    auto& manager = start();
    harness_.stage().setSize(1024, 600);  // later sizes do not move it
    report("main_menu");
    const auto& button = *manager.settingsButton();
    // 800 - 72 = 728. A button that followed the later resize to 1024 would stand at 952.
    EXPECT_EQ(button.x(), 800 - kButton);
    EXPECT_EQ(button.y(), 0);
    EXPECT_EQ(button.width(), kButton);
    const auto bitmap = std::dynamic_pointer_cast<runtime::Bitmap>(button.getChildAt(0));
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(bitmap->smoothing());
    // The centre of the button, at (764, 36).
    harness_.tap(800 - kButton / 2, kButton / 2);
    EXPECT_EQ(launcher_->callLines(),
              (Lines{"start(com.quillvane.pack)", "showOptIn()", "showSettings()"}));
    EXPECT_EQ(debug_.back(), "QuickLaunch onShowSettings");
}

// The pack's quickLaunch overlay shows at the location raised after each main menu, and an
// overlay of the main menu alone is closed again by it unless it stays up.
TEST_F(QuickLaunchManagerTest, TheMainMenuRaisesTheSettingsOverlayLocation) {
    overlayPack("menuOnly",
                "<promotion><config visibleOn=\"main_menu\"/><menu id=\"root\"/>"
                "</promotion>");
    overlayPack("staysUp",
                "<promotion><config visibleOn=\"main_menu\" autoHide=\"false\"/>"
                "<menu id=\"root\"/></promotion>");
    // The order of registration fixes the order of the digits that shown() returns: quickLaunch,
    // menuOnly, staysUp.
    for (const char* item : {"quickLaunch", "menuOnly", "staysUp"})
        OverlayManager::registerOverlay(item);
    settle();
    start();
    const auto shown = [] {
        std::string out;
        for (const auto& o : OverlayManager::overlays()) out += o->shown() ? '1' : '0';
        return out;
    };
    report("main_menu");
    // The main_menu check opens menuOnly and staysUp. The location raised next opens quickLaunch
    // and closes menuOnly, while autoHide="false" keeps staysUp open, giving 101.
    EXPECT_EQ(shown(), "101");
    EXPECT_NE(std::find(debug_.begin(), debug_.end(),
                        "Check overlay with location of:showQuickLaunchSettingsOverlay"),
              debug_.end());
    // This is x = 724. On a stage 1024 wide the settings button begins at 952, so the
    // showSettings() call can only come from the overlay's panel.
    harness_.tap(1024 - 450 + 150, 70);  // the overlay's panel, left of the settings button
    EXPECT_EQ(launcher_->callLines(),
              (Lines{"start(com.quillvane.pack)", "showOptIn()", "showSettings()"}));
    report("playing");
    EXPECT_EQ(shown(), "001");

    // Picture for a person to look at: the main menu with the overlay and the settings button.
    auto game = std::make_shared<runtime::Sprite>();
    game->graphics().beginFill(0x2f5d50);
    game->graphics().drawRect(0, 0, 1024, 600);
    // Index 0 puts the backdrop behind the overlays. The main menu is then reported again, because
    // "playing" had closed the quickLaunch overlay.
    harness_.stage().addChildAt(game, 0);
    report("main_menu");
    const auto folder = runtime::testing::testOutputFolder("engagement");
    fs::create_directories(folder);
    EXPECT_TRUE(runtime::snapshot(harness_.stage(), 1024, 600, 0xFF000000)
                    .writePng(folder / "quickLaunch.png"));
}

// Both managers start the launcher, hence two start lines. If the first one's binding to the
// action outlived it, a second showSettings() would follow.
TEST_F(QuickLaunchManagerTest, AReplacedManagerOpensTheSettingsOnce) {
    start();
    start();
    ActionManager::doAction(QuickLaunchManager::kSettingsAction);
    EXPECT_EQ(launcher_->callLines(),
              (Lines{"start(com.quillvane.pack)", "start(com.quillvane.pack)", "showSettings()"}));
}

TEST_F(QuickLaunchManagerTest, AFailingLauncherCallIsLoggedAndTheMenuGoesOn) {
    // It accepts "start", so the manager becomes active, and throws on any other function. The
    // failure therefore happens at the first opt-in and not during creation.
    struct Broken : runtime::ExtensionBackend {
        runtime::Value call(std::string_view function, const runtime::ValueList&) override {
            if (function == "start") return {};
            throw runtime::ExtensionError("the launcher crashed");
        }
    };
    // The fixture has already installed a working launcher under this id, so it is removed before
    // the broken one is added.
    runtime::ExtensionRegistry::clear();
    hostbase::NativeExtension::closeAll();
    runtime::ExtensionRegistry::add(
        QuickLaunchManager::kExtensionId,
        [](std::string_view) -> std::shared_ptr<runtime::ExtensionBackend> {
            return std::make_shared<Broken>();
        });
    runtime::LogCapture log;
    auto& manager = start();
    report("main_menu");
    // The exception stays inside the manager: report() returns normally and the button is still
    // put up.
    EXPECT_TRUE(manager.settingsButtonShown());
    EXPECT_TRUE(log.contains("showOptIn failed: the launcher crashed"));
}

}  // namespace
}  // namespace engagement::testing
