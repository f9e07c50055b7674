// The launcher's start: its category screen comes only after the container-ready handshake,
// whichever half comes first, and once; then the 2 s intro, then every picture, then all
// eight entries of the layout at once, in entry order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LauncherFixture.h"
#include "bridge/Commands.h"
#include "player/StandInHost.h"
#include "runtime/display/MovieClip.h"
#include "runtime/module/Loader.h"
#include "runtime/module/LoaderInfo.h"

namespace launchertest {
namespace {

struct Order {
    const char* name;
    bool hostFirst;  // the host's half before the launcher's root is on the stage
};

void PrintTo(const Order& o, std::ostream* out) {
    *out << o.name;
}

class HandshakeOrder : public LauncherTest, public ::testing::WithParamInterface<Order> {};

TEST_P(HandshakeOrder, CategoryScreenOnlyAfterBothHalvesAndOnce) {
    auto loader = std::make_shared<runtime::Loader>();
    loader->load("launcher.so", runtime::LoaderContext{runtime::ClassSpaceMode::New});
    harness->advance(1);
    ASSERT_TRUE(loader->contentLoaderInfo()->loaded());
    auto root = loader->content();
    const auto api =
        loader->contentLoaderInfo()->classSpace()->findClass(bridge::QVGAMEAPI_CLASS_NAME);
    ASSERT_TRUE(root && api);
    player::StandInHost host;
    const auto ready = [&] {
        std::size_t n = 0;
        for (const auto& c : host.commands) n += c.command == "qvGameReady";
        return n;
    };

    if (GetParam().hostFirst) {
        host.attach(api);
        harness->advance(kIntroMs * 2);
        EXPECT_EQ(ready(), 0u);
        harness->stage().addChild(root);
    } else {
        harness->stage().addChild(root);
        harness->advance(kIntroMs * 2);  // the launcher is ready; nothing shows without the host
        EXPECT_FALSE(harness->find("MainApp/MenuScene"));
        host.attach(api);
    }
    ASSERT_TRUE(harness->find("MainApp/MenuScene"));
    EXPECT_EQ(ready(), 1u);
    EXPECT_EQ(host.commands.front().gameId, kPackId);

    // The host's half again (the bridge may complete the handshake anew): still one screen.
    host.attach(api);
    const auto* app = dynamic_cast<runtime::DisplayObjectContainer*>(root.get());
    ASSERT_TRUE(app);
    EXPECT_EQ(app->numChildren(), 1);
    host.detach();
    // Nothing of the module may outlive its code.
    root.reset();
    loader->unloadAndStop();
    harness->advance(1);
}

INSTANTIATE_TEST_SUITE_P(Launcher, HandshakeOrder,
                         ::testing::Values(Order{"LauncherFirst", false}, Order{"HostFirst", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherTest, IntroRunsTwoSecondsThenAllEntriesShowAtOnceInOrder) {
    startLauncher();
    const auto intro =
        std::dynamic_pointer_cast<runtime::MovieClip>(find("MainApp/MenuScene/menu_a"));
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->currentFrame(), 1);
    EXPECT_EQ(screenChildren(), std::vector<std::string>{"menu_a"});

    harness->advance(kIntroMs / 2);
    EXPECT_GT(intro->currentFrame(), 1);
    EXPECT_LT(intro->currentFrame(), intro->totalFrames());
    harness->advance(kIntroMs / 2 - 40);
    EXPECT_EQ(screenChildren(), std::vector<std::string>{"menu_a"});  // nothing of the layout yet

    harness->advance(100);  // the intro ends; the layout and every picture load
    const std::vector<std::string> entries{"ossenby", "tarrowind", "velmora", "logo",
                                           "play1",   "play2",     "play3",   "moreGames"};
    EXPECT_EQ(screenChildren(), entries);
    EXPECT_FALSE(find("MainApp/MenuScene/notice"));

    // Buttons sit on their pictures' centres; "g" entries let taps through.
    struct Placed {
        const char* name;
        double left, top;
    };
    for (const Placed& p :
         {Placed{"ossenby", 0, 0}, Placed{"tarrowind", 255, 0}, Placed{"velmora", 633, 0},
          Placed{"moreGames", 747, 0}, Placed{"logo", 35, 43}, Placed{"play2", 415, 490}}) {
        SCOPED_TRACE(p.name);
        const auto part = tile(p.name);
        ASSERT_TRUE(part);
        const auto box = part->getBounds(&harness->stage());
        EXPECT_NEAR(box.x, p.left, 0.5);
        EXPECT_NEAR(box.y, p.top, 0.5);
    }
    EXPECT_FALSE(tile("logo")->mouseEnabled());
    EXPECT_FALSE(tile("play1")->mouseEnabled());
}

}  // namespace
}  // namespace launchertest
