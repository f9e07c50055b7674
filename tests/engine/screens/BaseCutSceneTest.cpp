// The cut-scene player's chapters and lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "FlowFixture.h"
#include "engine/core/CustomEvents.h"
#include "engine/screens/BaseCutScene.h"

namespace engine::test {
namespace {

class CutScene : public EngineTest {};

TEST_F(CutScene, StepsThroughAChapterAndClampsItsIndex) {
    for (const Game game : {Game::Velmora, Game::Tarrowind}) {
        useGame(game);
        auto player = std::make_shared<BaseCutScene>(&twoChapters().dialogues);
        int finished = 0;
        player->addEventListener(CustomEvents::CUTSCENE_FINISHED,
                                 [&finished](runtime::Event&) { ++finished; });
        // Chapter 7 is chosen first and chapter 0 afterwards, so the test also shows that the same
        // player can go back to an earlier chapter.
        player->setCurrentDialog(7);  // past the table: its last chapter
        player->showDialogScene();
        player->playDialog();
        // Game B's speaker tags never show; game A shows its lines as they stand.
        const auto shown = [game](const char* tagged) {
            // Tarrowind's expected text skips the first two characters, the speaker letter and the
            // colon: "V:only of two" becomes "only of two". Velmora's keeps them.
            return game == Game::Tarrowind ? std::string(tagged + 2) : std::string(tagged);
        };
        EXPECT_EQ(player->line()->text(), shown("V:only of two"));
        player->setCurrentDialog(0);
        player->playDialog();
        EXPECT_EQ(player->line()->text(), shown("S:first of one"));
        const auto phone = player->part("phone");
        if (game == Game::Tarrowind) {
            ASSERT_TRUE(phone);
            EXPECT_FALSE(phone->visible());  // alone on location
        }
        const auto next = player->part("0");
        ASSERT_TRUE(next);
        runtime::Event click("click");
        next->dispatchEvent(click);
        EXPECT_EQ(player->line()->text(), shown("B:second of one"));
        if (game == Game::Tarrowind) {
            EXPECT_TRUE(phone->visible());  // the caller speaks
            // The scales are read only after 1100 ms of advance, so the check is on the sizes they
            // end at: the phone at full size, w2 at kSmall.
            advance(1100);
            EXPECT_DOUBLE_EQ(phone->scaleX(), 1);
            EXPECT_DOUBLE_EQ(player->part("w2")->scaleX(), BaseCutScene::kSmall);
        }
        EXPECT_EQ(finished, 0);
        // The chapter has two lines, so this second click runs past its end. Only now does
        // CUTSCENE_FINISHED come, once, and the step is back at 0.
        next->dispatchEvent(click);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(player->dialogStep(), 0u);
        player->destroy();
    }
}

}  // namespace
}  // namespace engine::test
