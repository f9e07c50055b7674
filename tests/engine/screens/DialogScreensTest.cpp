// The dialog screens of games A and B over the game's art on a headless stage: a tap beside a
// dialog's board never reaches what lies beneath it (only the message screen and game A's end
// screen act on it), game B writes every dialog text in its condensed face, and every message
// of each game fits its board.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/GameVariant.h"
#include "engine/flow/FlowRules.h"
#include "engine/screens/ContinueNewGameScreen.h"
#include "engine/screens/DifficultLevelScreen.h"
#include "engine/screens/EndScreen.h"
#include "engine/screens/GameModeScreen.h"
#include "engine/screens/MessageTextScreeen.h"
#include "engine/screens/Messages.h"
#include "engine/screens/ModeSelectScreen.h"
#include "engine/screens/TimeUpScreen.h"
#include "runtime/events/MouseEvent.h"

namespace engine::test {
namespace {

using Make = std::function<std::shared_ptr<BaseScene>()>;

// What a tap beside the board does.
enum class Beside { Nothing, Closes, EndsTheStory };

// The case holds a factory, not a dialog, because a tap may close a dialog and each tap point
// needs a fresh one.
struct DialogCase {
    const char* name;
    Make make;
    Beside a, b;  // in game A, in game B
};

// The table is built once, but no dialog is made until a test calls make. Each dialog is therefore
// built under the game that useStage chose last.
const std::vector<DialogCase>& dialogs() {
    static const std::vector<DialogCase> all = {
        {"GameModeScreen", [] { return std::make_shared<GameModeScreen>(); }, Beside::Nothing,
         Beside::Nothing},
        {"ContinueNewGameScreen", [] { return std::make_shared<ContinueNewGameScreen>(); },
         Beside::Nothing, Beside::Nothing},
        {"DifficultLevelScreen", [] { return std::make_shared<DifficultLevelScreen>(); },
         Beside::Nothing, Beside::Nothing},
        {"TimeUpScreen", [] { return std::make_shared<TimeUpScreen>(); }, Beside::Nothing,
         Beside::Nothing},
        {"ModeSelectScreen", [] { return std::make_shared<ModeSelectScreen>(); }, Beside::Nothing,
         Beside::Nothing},
        {"MessageTextScreeen",
         [] { return std::make_shared<MessageTextScreeen>("Tutorial", "To unlock more levels"); },
         Beside::Closes, Beside::Closes},
        {"EndScreen", [] { return std::make_shared<EndScreen>(); }, Beside::EndsTheStory,
         Beside::Nothing},
    };
    return all;
}

// Holds the stage and the tap counter that the tests share. A test calls useStage before it builds
// a dialog, because that call selects the game and registers its art.
class DialogScreens : public EngineTest {
  protected:
    // The sprite and the stage go first, while the art they were set up with is still registered.
    // The library is then unregistered, so that the next test starts without this game's symbols.
    void TearDown() override {
        beneath.reset();
        harness.reset();
        runtime::SymbolLibrary::unregisterLibrary(runtime::kHostOwner);
        EngineTest::TearDown();
    }
    // A stage with the game's art and, over the whole scene, something that counts its taps.
    void useStage(Game game) {
        useGame(game);
        // The old stage is destroyed before the new one is built. The assignment below alone would
        // construct the second harness while the first still existed.
        harness.reset();
        harness = std::make_unique<runtime::testing::StageHarness>();
        runtime::SymbolLibrary::registerLibrary(runtime::kHostOwner, gameArt(game));
        beneath = std::make_shared<runtime::Sprite>();
        beneath->graphics().beginFill(0x336699);
        // The rectangle covers the whole scene, so a tap at any point that a dialog lets through
        // is counted.
        beneath->graphics().drawRect(0, 0, Constants::SCENE_WIDTH, Constants::SCENE_HEIGHT);
        beneath->graphics().endFill();
        beneath->addEventListener(runtime::MouseEvent::CLICK,
                                  [this](runtime::Event&) { ++tapsBeneath; });
        // The sprite is added before any dialog, which puts it under every dialog that a test adds
        // later.
        harness->stage().addChild(beneath);
    }

    // TearDown resets both pointers by hand; the sprite's listener captures the fixture, so the
    // sprite must not outlive it.
    std::unique_ptr<runtime::testing::StageHarness> harness;
    std::shared_ptr<runtime::Sprite> beneath;
    int tapsBeneath = 0;
};

TEST_F(DialogScreens, ATapBesideTheBoardNeverReachesWhatLiesBeneath) {
    // One point near each corner of the scene, 6 px in from the left and top edges, where no board
    // is expected to reach.
    const runtime::Point beside[] = {{6, 6}, {1018, 6}, {6, 594}, {1018, 594}};
    for (const Game game : {Game::Velmora, Game::Tarrowind}) {
        useStage(game);
        for (const DialogCase& d : dialogs()) {
            for (const runtime::Point& at : beside) {
                SCOPED_TRACE(std::string(nameOf(game)) + " " + d.name + " at " +
                             std::to_string(at.x) + ", " + std::to_string(at.y));
                // The counter belongs to the fixture and would otherwise carry over from the tap
                // before.
                tapsBeneath = 0;
                const auto dialog = d.make();
                harness->stage().addChild(dialog);
                int payloads = 0, finishes = 0;
                dialog->addEventListener(CustomEvents::BUTTON_CLICKED,
                                         [&](runtime::Event&) { ++payloads; });
                dialog->addEventListener(CustomEvents::SCENE_FINISHED,
                                         [&](runtime::Event&) { ++finishes; });
                harness->tap(at);
                // The two games differ only for EndScreen: a tap beside its board ends the story
                // in Velmora and does nothing in Tarrowind.
                const Beside expected = game == Game::Velmora ? d.a : d.b;
                EXPECT_EQ(tapsBeneath, 0);
                EXPECT_EQ(payloads, 0);
                EXPECT_EQ(finishes, expected == Beside::EndsTheStory ? 1 : 0);
                // A closed dialog has left the stage, so its parent is null. Ending the story only
                // sends SCENE_FINISHED: that dialog is expected to stay on the stage.
                EXPECT_EQ(dialog->parent() == nullptr, expected == Beside::Closes);
                // A dialog still on the stage must go before the next round, or it would lie
                // between the next tap and the sprite.
                if (dialog->parent()) dialog->destroy();
            }
        }
    }
}

TEST_F(DialogScreens, GameBWritesEveryDialogTextInItsCondensedFace) {
    useStage(Game::Tarrowind);
    for (const DialogCase& d : dialogs()) {
        SCOPED_TRACE(d.name);
        const auto dialog = d.make();
        int texts = 0;
        // Only direct children are looked at; a text nested inside another child is not checked
        // here.
        for (const auto& child : dialog->children()) {
            const auto* text = dynamic_cast<const Text*>(child.get());
            if (!text) continue;
            ++texts;
            EXPECT_EQ(text->requestedFont(), "_TektonProBoldCond") << text->text();
        }
        // Without this count, a dialog in which no text was found would pass without a single font
        // being checked.
        EXPECT_GT(texts, 0);
        dialog->destroy();
    }
}

// Every message and tip of every game, as its flow shows it: each text on the board, each line
// inside its field, and a tip's board clear of the item panel (the bottom 100 px).
TEST_F(DialogScreens, EveryMessageFitsItsBoardAndTipsClearThePanel) {
    for (const Game game : {Game::Velmora, Game::Tarrowind, Game::Ossenby}) {
        useStage(game);
        const MapMessages& m = flowRules().messages;
        const ScreenStyles& look = Constants::variant().screens;
        // The flag tells a tip from a plain message. It goes to makeMessage and also decides
        // whether the board must stay clear of the item panel.
        const std::vector<std::pair<Message, bool>> messages{
            {m.gateOpen, false},   {m.gateTutorial, false}, {m.casualDone, false},
            {m.normalDone, false}, {m.expertDone, false},   {look.zoomTip, true},
            {look.dragTip, true}};
        for (const auto& [message, tip] : messages) {
            SCOPED_TRACE(std::string(nameOf(game)) + " " + std::string(message.text));
            // The text is measured with sample numbers of four and five digits filled in, since it
            // is the filled text that has to fit.
            const std::string text = fillIn(message.text, 4800, 12345);
            const auto box = makeMessage(message.title, text, tip);
            harness->stage().addChild(box);
            // The board is taken to be the largest child by area that is not a text and is
            // narrower than the scene, which leaves out a cover of full width. If no child
            // qualifies, the board stays empty and the position check below fails.
            runtime::Rectangle board{};
            // These pointers are borrowed from the box's children and hold only until the box is
            // destroyed at the end of the round.
            std::vector<const Text*> texts;
            for (const auto& child : box->children()) {
                if (const auto* t = dynamic_cast<const Text*>(child.get())) {
                    texts.push_back(t);
                    continue;
                }
                // Board and texts are both measured with a null target, so their rectangles share
                // one coordinate space and can be compared.
                const runtime::Rectangle r = child->getBounds(nullptr);
                if (r.width < Constants::SCENE_WIDTH &&
                    r.width * r.height > board.width * board.height)
                    board = r;
            }
            ASSERT_FALSE(texts.empty());
            for (const Text* t : texts) {
                const runtime::Rectangle r = t->getBounds(nullptr);
                EXPECT_TRUE(r.x >= board.x && r.y >= board.y && r.right() <= board.right() &&
                            r.bottom() <= board.bottom())
                    << "\"" << t->text() << "\" off the board";
                // Position alone is not enough: a field may lie on the board while its line is
                // wider than the field itself.
                EXPECT_LE(t->textWidth(), t->width()) << t->text();
            }
            if (tip) {
                EXPECT_LE(board.bottom(), Constants::SCENE_HEIGHT - 100);
            }
            box->destroy();
            // The flag is static and outlives the box, so it is cleared by hand to give the next
            // message the same start.
            Constants::isTutorial = false;
        }
    }
}

TEST_F(DialogScreens, DifficultyTitle) {
    for (const Game game : {Game::Velmora, Game::Tarrowind}) {
        useStage(game);
        DifficultLevelScreen screen;
        ASSERT_FALSE(screen.texts().empty());
        // The title is expected to be the first entry of texts(), so reordering the screen's texts
        // breaks this check.
        EXPECT_EQ(screen.texts().front()->text(), "Difficulty Level") << nameOf(game);
    }
}

}  // namespace
}  // namespace engine::test
