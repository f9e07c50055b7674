// The game host: splash, module load, layout, handshake and shutdown, on the manual clock.
#include <gtest/gtest.h>

#include <unistd.h>
#include "HostingFixture.h"

#include <filesystem>

#include "hostbase/FileStorage.h"
#include "runtime/core/Log.h"
#include "runtime/module/ClassInfo.h"
#include "runtime/module/ModuleEvents.h"
#include "runtime/render/Renderer.h"
#include "runtime/storage/StorageRoots.h"
#include "testing/GoldenCheck.h"

namespace host::testing {

using hostbase::ALSettings;
using hostbase::FileStorage;
namespace {

class GameWrapperTest : public HostingFixture {};

// Steps the clock to just before and exactly onto the end of the splash. The steps are 2500, then
// the duration less 2501, then 1, which add up to SPLASH_DURATION.
TEST_F(GameWrapperTest, SplashStaysForItsDurationFromItsLoadThenTheLauncherLoads) {
    startWith({{"bgc", "0x0D0820"}});
    finishStartup();
    auto& host = gameHost();
    EXPECT_TRUE(host.showingSplash);
    ASSERT_TRUE(host.splash().loader());
    EXPECT_EQ(host.gameURL, std::optional<std::string>(GameWrapper::GAME_URL));
    // The splash module loaded on the start-up's own turn; its wait runs from there.
    ASSERT_TRUE(host.splash().loader()->contentLoaderInfo()->loaded());
    // Centred by the size the splash declares (600 x 300).
    EXPECT_EQ(host.splash().loader()->x(), 212);
    EXPECT_EQ(host.splash().loader()->y(), 150);
    harness_.advance(2500);  // the logo has come up and holds still
    {
        runtime::Renderer renderer;
        runtime::Surface frame;
        renderer.renderStage(harness_.stage(), frame, true);
        runtime::testing::expectGolden(frame, "host/splash", runtime::testing::looseText());
    }
    harness_.advance(GameWrapper::SPLASH_DURATION - 2501);
    // One millisecond before the end nothing of the game may have begun to load.
    EXPECT_FALSE(host.gameLoader);
    EXPECT_TRUE(host.showingSplash);
    harness_.advance(1);
    EXPECT_FALSE(host.showingSplash);
    EXPECT_FALSE(host.splash().loader());
    EXPECT_FALSE(host.splash().background());
    ASSERT_TRUE(host.gameLoader);
    ASSERT_TRUE(host.apiProxy);  // fetched and loaded on the same turn
    EXPECT_TRUE(host.gameLoader->visible());
    // No ctx setting was given, so the module is told it runs on the desktop, with the guest's
    // name.
    EXPECT_EQ(host.apiProxy->apiClass->getStatic("platform").toString(), "desktop");
    EXPECT_EQ(host.apiProxy->apiClass->getStatic("playerName").toString(), "Guest");
    EXPECT_TRUE(inOrder(consoleLines(), {}));
    EXPECT_TRUE(logged("Init Container."));
    EXPECT_TRUE(logged("Load game..."));
    // The launcher's half of the handshake came back as its ready command.
    EXPECT_TRUE(logged("desktop"));
}

// A splash that cannot be loaded must not hold the game back. The clock is never advanced here, so
// the launcher has to be loaded by the time start-up ends.
TEST_F(GameWrapperTest, WithoutASplashModuleTheLauncherLoadsAtOnce) {
    // A package of the build's files but the splash (hard links: no link leads out).
    namespace fs = std::filesystem;
    const fs::path bin = runtime::packageRoots().front();
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("qvhost-nosplash-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    for (const auto& entry : fs::directory_iterator(bin)) {
        if (entry.path().filename() == GameWrapper::SPLASH_URL) continue;
        fs::copy(entry.path(), root / entry.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::create_hard_links);
    }
    // Has to be set before the host starts, because start-up already looks for the splash in the
    // package.
    runtime::setPackageRoot(root);
    startWith({});
    finishStartup();
    auto& host = gameHost();
    EXPECT_TRUE(logged("[ERROR] could not load the splash:"));
    EXPECT_FALSE(host.showingSplash);
    EXPECT_FALSE(host.splash().background());
    EXPECT_TRUE(host.apiProxy);
    // Goes back to the usual package before the folder is deleted. Otherwise later loads would
    // look in a folder that is gone.
    runtime::setPackageRoot({});
    fs::remove_all(root);
}

// The console lines must appear in this order, though others may stand between them.
TEST_F(GameWrapperTest, LoadedStepsRunInTheirOrder) {
    startWith({{"dbg", "true"}, {"spl", "false"}});
    finishStartup();
    ASSERT_TRUE(gameHost().apiProxy);
    EXPECT_TRUE(inOrder(
        consoleLines(),
        {"Game Wrapper Created.", "Loading game:launcher.so", "Y offset to center content:0",
         "begin loading 'launcher.so'", "Game Loaded successfully.", "Passed Stage",
         "Created API Object", "Created API Proxy", "Passed Init", "API created successfully.",
         "Width at game loaded:1024", "Height at game loaded:600"}));
    // The handshake: the launcher's ready command came back inside it, before the platform.
    const std::string log = hostLog();
    EXPECT_LT(log.find("Load game..."), log.find("desktop"));
    // Neither warning about an old client API may appear for the launcher.
    EXPECT_FALSE(logged("Outdated Client API used"));
    EXPECT_FALSE(logged("This game is not using API v.2 or newer."));
}

TEST_F(GameWrapperTest, SkipSplashLoadsAtOnceWithoutSplashObjects) {
    startWith({{"spl", "false"}});
    finishStartup();
    auto& host = gameHost();
    EXPECT_FALSE(host.showingSplash);
    EXPECT_FALSE(host.splash().loader());
    EXPECT_FALSE(host.splash().background());
    ASSERT_TRUE(host.gameLoader);
    harness_.advance(2);
    EXPECT_TRUE(host.apiProxy);
}

// Hexadecimal and decimal are both read: 16711680 is 0xFF0000. Anything that is not a number as a
// whole gives black, so "0x12zz" is 0 and not 0x12.
TEST_F(GameWrapperTest, SplashBackgroundColourSetting) {
    struct Case {
        const char* bgc;
        std::uint32_t colour;
    };
    for (const Case c : {Case{nullptr, 0}, Case{"0xFF0000", 0xFF0000}, Case{"16711680", 0xFF0000},
                         Case{"red", 0}, Case{"0x12zz", 0}}) {
        // The settings are static and outlast a row. Clearing them first makes the row without a
        // value a true test of the default.
        ALSettings::clear();
        if (c.bgc) {
            ALSettings::loadXML(descriptorWith({{"bgc", c.bgc}}));
        }
        EXPECT_EQ(SplashScreen::backgroundColour(), c.colour) << (c.bgc ? c.bgc : "absent");
    }
}

// The variables are pairs parted by "|", with a comma between name and value. With none set, the
// quit and more-games buttons are on and the leaderboard buttons off. The words must be in lower
// case: FALSE and TRUE in the last row change nothing.
TEST_F(GameWrapperTest, ConfigFlagsFollowTheGameConfigVariables) {
    struct Case {
        const char* var;
        bool quit, more, board;
    };
    for (const Case c :
         {Case{"", true, true, false},
          Case{"showQuitButtons,false|showMoreGamesButtons,false|"
               "showLeaderboardButtons,true",
               false, false, true},
          Case{"showQuitButtons,FALSE|showLeaderboardButtons,TRUE", true, true, false}}) {
        SCOPED_TRACE(c.var);
        // Each row needs a host started afresh, as the settings are read at the start. The old one
        // is taken off the stage while the pointer still reaches its parent, then released, and
        // then the statics are reset. The first row has no host to remove.
        if (wrapper_) {
            wrapper_->parent()->removeChild(wrapper_);
            wrapper_.reset();
            resetHostStatics();
        }
        startWith({{"spl", "false"}, {"var", c.var}});
        finishStartup();
        harness_.advance(2);
        ASSERT_TRUE(gameHost().apiProxy);
        const auto config = gameHost().apiProxy->apiClass->getStatic("config");
        EXPECT_EQ(config.get("showQuitButtons").toBool(), c.quit);
        EXPECT_EQ(config.get("showMoreGamesButtons").toBool(), c.more);
        EXPECT_EQ(config.get("showLeaderboardButtons").toBool(), c.board);
    }
}

// The wait for the splash is still running when the host is shut down, so the shutdown has to
// cancel it as well as remove the splash.
TEST_F(GameWrapperTest, ShutdownDuringTheSplashCancelsTheLoad) {
    startWith({});
    finishStartup();
    harness_.advance(1);
    auto& host = gameHost();
    host.shutdownGame();
    EXPECT_FALSE(host.showingSplash);
    EXPECT_FALSE(host.splash().loader());
    EXPECT_FALSE(host.gameURL);
    EXPECT_EQ(harness_.stage().numChildren(), 1);  // the main object only
    // Goes past the moment at which the wait would have ended. A wait still alive would create the
    // game loader here.
    harness_.advance(GameWrapper::SPLASH_DURATION + 100);
    EXPECT_FALSE(host.gameLoader);
}

TEST_F(GameWrapperTest, ShutdownWhileTheModuleLoadsSendsNothingAndLoadsNothingLate) {
    runtime::LogCapture logs;
    startWith({{"spl", "false"}});
    finishStartup();
    auto& host = gameHost();
    // Removes the launcher that the start loaded, so that the load below is the one under test.
    // The log is cleared next, or the first load's lines would spoil the checks at the end.
    host.shutdownGame();
    logs.clear();
    host.loadGame(GameWrapper::GAME_URL);
    ASSERT_TRUE(host.gameLoader);
    EXPECT_FALSE(host.gameLoader->visible());  // hidden until the handshake
    // The loader lies at the bottom of the stage, beneath whatever else is shown.
    EXPECT_EQ(harness_.stage().getChildIndex(host.gameLoader.get()), 0);
    // The clock has not moved since loadGame, so the load is still pending when it is dropped.
    host.shutdownGame();
    EXPECT_FALSE(host.gameLoader);
    EXPECT_FALSE(host.apiProxy);
    EXPECT_FALSE(host.gameURL);
    harness_.advance(100);
    EXPECT_FALSE(logs.contains("loaded launcher.so"));
    // The handshake never took place, so there is no module to tell that the game is quitting.
    EXPECT_FALSE(logs.contains("qvwGameQuitting"));
}

// The counterpart of the test above: once the handshake is done, the module is told it is quitting
// and is then unloaded.
TEST_F(GameWrapperTest, ShutdownOfAHostedModuleSendsQuittingThenUnloads) {
    runtime::LogCapture logs;
    startWith({{"spl", "false"}});
    finishStartup();
    harness_.advance(2);
    auto& host = gameHost();
    ASSERT_TRUE(host.apiProxy);
    host.shutdownGame();
    EXPECT_TRUE(logs.contains("on container message:qvwGameQuitting"));
    EXPECT_TRUE(logs.contains("unloaded launcher.so"));
    EXPECT_FALSE(host.gameLoader);
    EXPECT_FALSE(host.apiProxy);
    EXPECT_TRUE(inOrder(consoleLines(), {}));
    // Messages after the shutdown go nowhere.
    host.notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);
    // The two differ after a shutdown: a notice is dropped quietly, but sending the platform
    // without a module throws.
    EXPECT_THROW(host.sendPlatformToGame(QVGameWrapper::ctx), std::runtime_error);
}

// This module loads as code, yet the host cannot talk to it. The host must treat that as a failed
// load and keep neither loader nor proxy.
TEST_F(GameWrapperTest, AModuleWithoutTheBridgeIsAFailedLoadAndUnloaded) {
    startWith({{"spl", "false"}});
    finishStartup();
    auto& host = gameHost();
    host.shutdownGame();
    host.loadGame("qvTestStage.so");
    harness_.advance(2);
    EXPECT_FALSE(host.apiProxy);
    EXPECT_FALSE(host.gameLoader);
    EXPECT_TRUE(logged("[ERROR] could not load game:it has no bridge class"));
}

// Tries a missing name, a path leading upwards, an absolute path and a file address, none of which
// may give a hosted module.
TEST_F(GameWrapperTest, CodeLoadsOnlyFromThePackagedFiles) {
    struct Case {
        const char* url;
        const char* error;
    };
    startWith({{"spl", "false"}});
    finishStartup();
    auto& host = gameHost();
    // Puts a file with the launcher's name into storage, so that the end of the test can tell
    // which of the two copies is loaded.
    ASSERT_TRUE(FileStorage::storeFile("launcher.so", "not code"));
    for (const Case c :
         {Case{"missing.so", "cannot read the file missing.so"},
          Case{"../launcher.so", "could not load game:"}, Case{"/bin/true", "could not load game:"},
          Case{"file:///tmp/launcher.so", "only from the packaged files"}}) {
        SCOPED_TRACE(c.url);
        host.shutdownGame();
        host.loadGame(c.url);
        harness_.advance(2);
        EXPECT_FALSE(host.apiProxy);
        EXPECT_TRUE(logged(c.error)) << hostLog();
    }
    // A storage copy of the launcher does not win over the packaged one.
    host.shutdownGame();
    // The full path of the stored copy is refused, while the plain name below still finds the
    // packaged launcher.
    host.loadGame(FileStorage::getFilePath("launcher.so"));
    harness_.advance(2);
    EXPECT_FALSE(host.apiProxy);
    host.shutdownGame();
    host.loadGame("launcher.so");
    harness_.advance(2);
    EXPECT_TRUE(host.apiProxy);
}

// An error the module did not catch is sent to the loader's event source by hand. The host logs
// its number, text and stack and keeps the module running.
TEST_F(GameWrapperTest, UncaughtErrorsOfTheModuleAreLoggedWithTheirStack) {
    startWith({{"spl", "false"}});
    finishStartup();
    harness_.advance(2);
    auto& host = gameHost();
    ASSERT_TRUE(host.gameLoader);
    runtime::UncaughtErrorEvent event(1009, "null object", "at Main()");
    host.gameLoader->uncaughtErrorEvents()->dispatchEvent(event);
    EXPECT_TRUE(logged("[UncaughtError] id=1009,error=null object/raw="));
    EXPECT_TRUE(logged("--->stack:at Main()"));
    EXPECT_TRUE(host.apiProxy);  // the host goes on
}

// One row of the layout table: the window's size, the stg and aln settings, and then what is
// expected, the loader's position, the offset told to the module and whether the stage scales to
// an exact fit.
struct Layout {
    double width, height;
    const char* stg;
    const char* aln;
    double x, y;
    int yOffset;
    bool exactFit;
};

// GoogleTest finds this function by the type of its argument and uses it to show the row in its
// output. It must stay in the same namespace as Layout, or the row would be printed as raw bytes.
void PrintTo(const Layout& l, std::ostream* out) {
    *out << l.width << "x" << l.height << " stg=" << l.stg << " aln=" << l.aln;
}

// Adds only the parameter interface, because the fixture already brings the test base class.
// Deriving from TestWithParam as well would bring it in twice.
class LayoutTable : public HostingFixture, public ::testing::WithParamInterface<Layout> {};

TEST_P(LayoutTable, PlacesTheModuleOrSwitchesToExactFit) {
    const Layout& l = GetParam();
    Settings settings{{"spl", "false"}};
    // An empty text in the table means the setting is left out, which is not the same as setting
    // it to nothing.
    if (*l.stg) settings.emplace_back("stg", l.stg);
    if (*l.aln) settings.emplace_back("aln", l.aln);
    startWith(settings);
    // The window (and with noScale the stage) took another size after the start.
    harness_.stage().setSize(l.width, l.height);
    finishStartup();
    auto& host = gameHost();
    ASSERT_TRUE(host.gameLoader);
    EXPECT_EQ(host.gameLoader->x(), l.x);
    EXPECT_EQ(host.gameLoader->y(), l.y);
    EXPECT_EQ(QVGameWrapper::ctx->yOffset, l.yOffset);
    EXPECT_EQ(harness_.stage().scaleMode() == runtime::ScaleMode::ExactFit, l.exactFit);
    harness_.advance(2);
    ASSERT_TRUE(host.apiProxy);
    // Exact fit again after the load.
    EXPECT_EQ(harness_.stage().scaleMode() == runtime::ScaleMode::ExactFit, l.exactFit);
}

// Content is 600 high. At 590 the centred module moves by (590 - 600) / 2 = -5, and with "top" by
// the whole difference, -10. At 600 nothing changes. At 768 the default switches to an exact fit,
// which noScaleForced prevents.
INSTANTIATE_TEST_SUITE_P(Host, LayoutTable,
                         ::testing::Values(Layout{1024, 590, "noScale", "", 0, -5, -5, false},
                                           Layout{1024, 590, "noScale", "top", 0, -10, -10, false},
                                           Layout{1024, 600, "", "", 0, 0, 0, false},
                                           Layout{1024, 768, "", "", 0, 0, 0, true},
                                           Layout{1024, 768, "noScaleForced", "", 0, 0, 0, false}));

}  // namespace
}  // namespace host::testing
