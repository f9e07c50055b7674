// From the host's start through the splash to the category screen, into each game's menu and
// back, as a player goes.
#include <gtest/gtest.h>

#include "HostingFixture.h"
#include "runtime/core/Log.h"
#include "runtime/render/Renderer.h"
#include "testing/GoldenCheck.h"

namespace host::testing {
namespace {

class EndToEndTest : public HostingFixture {};

TEST_F(EndToEndTest, HostStartToEachGamesMenuAndBack) {
    runtime::LogCapture logs;
    startPack();
    for (const char* game : {"velmora", "tarrowind", "ossenby"}) {
        SCOPED_TRACE(game);
        tapAt(std::string("MainApp/MenuScene/") + game);
        harness_.advance(40);
        ASSERT_TRUE(find("MainApp/Main/Menu")) << game << " did not start";
        EXPECT_TRUE(logged("Game state is:main_menu"));
        if (std::string(game) == "velmora") {
            harness_.advance(2000);  // the menu's entrance
            runtime::Renderer renderer;
            runtime::Surface frame;
            renderer.renderStage(harness_.stage(), frame, true);
            runtime::testing::expectGolden(frame, "host/velmora_menu_hosted",
                                           runtime::testing::looseText());
        }
        // The game's own quit button: back to the category screen, the host still hosting.
        tapAt("MainApp/Main/Menu/4");
        harness_.advance(40);
        EXPECT_FALSE(find("MainApp/Main"));
        EXPECT_TRUE(find("MainApp/MenuScene/velmora"));
        EXPECT_TRUE(gameHost().apiProxy);
        EXPECT_FALSE(runtime::NativeApplication::instance()->exitRequested());
    }
    EXPECT_TRUE(logs.contains("unloaded games/ossenby"));
}

}  // namespace
}  // namespace host::testing
