// Multi mode with the real picker module: from the host's start to the picker, into each game
// from its tile and back, the back key, and the statistics of a hosted game.
#include <gtest/gtest.h>

#include <algorithm>

#include "MultiFixture.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/render/Renderer.h"
#include "services/QVGameDataAPI.h"
#include "testing/GoldenCheck.h"

namespace host::testing {
namespace {

constexpr const char* kGames[] = {"velmora", "tarrowind", "ossenby"};

class MultiEndToEndTest : public MultiFixture {
  protected:
    // From start-up to the picker module loaded, laid out and walked.
    void startPicker(Settings settings = {}) {
        settings.insert(settings.begin(), {"mod", "multi"});
        startWith(settings);
        QVGameWrapper::ctx->urlHandler = links_;
        finishStartup();
        harness_.advance(MultiAppController::kStartDelayMs);
        harness_.advance(5);  // the module's bytes, then the module
        picker_ = binding().comboPicker();
        ASSERT_TRUE(picker_) << hostLog();
        captureStats();
    }
    // A tile's game through the splash to its menu.
    void playGame(const std::string& game) {
        tapPicker("page_1/btn_loadgame_games/" + game);
        EXPECT_FALSE(multi().pickerOnStage());
        EXPECT_EQ(gameHost().gameURL, "games/" + game + ".so");
        harness_.advance(1);
        harness_.advance(GameWrapper::SPLASH_DURATION);
        harness_.advance(2);
        harness_.advance(40);
        ASSERT_TRUE(gameHost().apiProxy) << hostLog();
        ASSERT_TRUE(harness_.find("gameLoader/Main/Menu")) << game << " did not reach its menu";
    }
    bool pickerBack() {
        return multi().pickerOnStage() &&
               harness_.stage().getChildIndex(multi().comboPickerLoader().get()) == 0 &&
               !harness_.find("gameLoader");
    }
};

TEST_F(MultiEndToEndTest, PickerToEachGameAndBack) {
    startPicker();
    EXPECT_EQ(binding().playerNameField()->text(), "Welcome Player");
    EXPECT_FALSE(binding().deviceIdField()->visible());
    EXPECT_EQ(binding().currentPage(), inPicker("page_1"));
    for (const char* game : kGames)
        EXPECT_TRUE(bound(std::string("page_1/btn_loadgame_games/") + game)) << game;
    {
        runtime::Renderer renderer;
        runtime::Surface frame;
        renderer.renderStage(harness_.stage(), frame, true);
        runtime::testing::expectGolden(frame, "host/multi_picker", runtime::testing::looseText());
    }
    const auto mode = harness_.stage().scaleMode();
    for (const char* game : kGames) {
        SCOPED_TRACE(game);
        stats_.clear();
        playGame(game);
        // Hosted without the launcher, the game makes its own bridge client and is ready.
        const std::string id = std::string("com.quillvane.") + game;
        EXPECT_TRUE(statSent("31 " + id));
        harness_.advance(2000);
        // The menu's Quit asks the host to quit it, on the turn after the tap.
        tapAt("Main/Menu/4");
        harness_.advance(1);
        EXPECT_TRUE(statSent("32 " + id + ",2"));
        EXPECT_TRUE(pickerBack()) << hostLog();
        EXPECT_EQ(harness_.stage().scaleMode(), mode);
        EXPECT_FALSE(runtime::NativeApplication::instance()->exitRequested());
    }
    EXPECT_EQ(binding().comboPicker(), picker_);  // loaded once
}

TEST_F(MultiEndToEndTest, BackKeyQuitsTheGameToThePickerAndThenGoesToTheSystem) {
    startPicker();
    const auto app = runtime::NativeApplication::instance();
    bool systemBack = false;
    app->setDefaultBackAction([&] { systemBack = true; });
    playGame("tarrowind");
    EXPECT_TRUE(statSent("31 com.quillvane.tarrowind"));
    EXPECT_TRUE(app->notifyBackKey());
    EXPECT_FALSE(systemBack);
    EXPECT_TRUE(statSent("32 com.quillvane.tarrowind,0"));
    EXPECT_TRUE(pickerBack());
    // With the picker up the key is the system's.
    EXPECT_FALSE(app->notifyBackKey());
    EXPECT_TRUE(systemBack);
}

TEST_F(MultiEndToEndTest, PagesNewsFeedAndStoreCardsOfThePickerModule) {
    startPicker();
    QVGameWrapper::ctx->directLinks = {{"com.quillvane.velmora", "https://store.example/velmora"}};
    tapPicker("page_1/btn_showpage_2");
    EXPECT_EQ(binding().currentPage(), inPicker("page_2"));
    EXPECT_FALSE(inPicker("page_1")->visible());
    ASSERT_EQ(binding().reviews().size(), 1u);
    EXPECT_EQ(binding().reviews()[0]->remoteURL(),
              "https://data.quillvane.example/newsfeed/desktop/news");

    tapPicker("page_2/btn_openapppurchasepage_com.quillvane.velmora");
    EXPECT_EQ(links_->links, std::vector<std::string>{"https://store.example/velmora"});
    EXPECT_TRUE(statSent("7 com.quillvane.velmora"));
    tapPicker("page_2/btn_openapppurchasepage_com.quillvane.ossenby");
    EXPECT_EQ(links_->links.size(), 1u);
    EXPECT_TRUE(
        logged("Unable to determine link URL when trying to open app purchase page for: "
               "com.quillvane.ossenby"));

    tapPicker("page_2/btn_showpage_3");
    ASSERT_EQ(binding().reviews().size(), 2u);
    EXPECT_EQ(binding().reviews()[1]->remoteURL(),
              "https://data.quillvane.example/newsfeed/desktop/tips");
    EXPECT_NE(binding().reviews()[1]->rect(), binding().reviews()[0]->rect());
    tapPicker("page_3/btn_showpage_1");
    EXPECT_EQ(binding().currentPage(), inPicker("page_1"));
    EXPECT_FALSE(binding().showingReview());
}

}  // namespace
}  // namespace host::testing
