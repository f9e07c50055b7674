// Hidden items: the take rule of each game, the take animation into the panel under the zoom
// factor, and the hint glow with its sparkle ring.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "engine/Effects/Ball.h"
#include "engine/core/CustomEvents.h"
#include "runtime/events/MouseEvent.h"

namespace engine::test {
namespace {

// Checks what a click on a hidden item does in each game, and how the take and the hint glow run.
// TakeRule puts one item into the state of a table row and taps it twice. The animation tests tap
// or hint an item, advance the clock to set moments and read position, scale and events there. A
// take reaches its first stop by 800 ms and ends between 1900 and 2100 ms.
struct TakeCase {
    const char* name;
    Game game;
    std::uint32_t type;
    std::uint32_t slot;
    double alpha;
    bool takes;
    int clickedEvents;  // ITEM_CLICKED sent for the click
};

void PrintTo(const TakeCase& c, std::ostream* out) {
    *out << c.name;
}

class TakeRule : public LevelTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakeRule, ByGameSlotTypeAndAlpha) {
    const TakeCase& c = GetParam();
    start({c.game, GameMode::ARCADE, c.type, DifficultLevel::CASUAL});
    const auto item = listed().front();
    // The state is written onto the first item, so no item has to be looked up for each slot.
    // Pointer input is turned on as well, so that a refusal comes from the take rule and not from
    // a tap that the item never received.
    item->_index = c.slot;
    item->setAlpha(c.alpha);
    item->setPointerInput(true);
    int clicked = 0;
    bool takenWhenSent = false;
    item->addEventListener(CustomEvents::ITEM_CLICKED, [&](runtime::Event&) {
        ++clicked;
        // Records the flag at the moment of sending: listeners of ITEM_CLICKED already find _taken
        // set when the click takes the item, and unset when it is refused.
        takenWhenSent = item->_taken;
    });
    tapItem(*item);
    EXPECT_EQ(item->_taken, c.takes);
    EXPECT_EQ(clicked, c.clickedEvents);
    if (clicked > 0) {
        EXPECT_EQ(takenWhenSent, c.takes);
    }
    // A second click while the take runs does nothing more.
    harness->advance(400);
    tapItem(*item);
    // A taken item ignores the second click, so the total stays 1. A refused one answers again,
    // giving 2, and a silent one stays at 0.
    EXPECT_EQ(clicked, c.takes ? 1 : 2 * c.clickedEvents);
}

// Slots 0 to 2 are open in Velmora and Tarrowind, where a refused click still sends its event.
// Ossenby takes words from any slot, but refuses a picture in slot 3, or an item at alpha 0.5,
// without an event; 0.6 is enough. Velmora takes an item even at 0.3.
INSTANTIATE_TEST_SUITE_P(
    Items, TakeRule,
    ::testing::Values(
        TakeCase{"A_picture_slot2", Game::Velmora, HoType::IMAGES, 2, 1, true, 1},
        TakeCase{"A_picture_slot3_refused", Game::Velmora, HoType::IMAGES, 3, 1, false, 1},
        TakeCase{"A_word_slot5_refused", Game::Velmora, HoType::WORDS, 5, 1, false, 1},
        TakeCase{"A_faint_item_taken", Game::Velmora, HoType::SHAPES, 0, 0.3, true, 1},
        TakeCase{"B_anagram_slot1", Game::Tarrowind, HoType::ANAGRAM, 1, 1, true, 1},
        TakeCase{"B_anagram_slot3_refused", Game::Tarrowind, HoType::ANAGRAM, 3, 1, false, 1},
        TakeCase{"C_word_any_slot", Game::Ossenby, HoType::WORDS, 7, 1, true, 1},
        TakeCase{"C_picture_slot3_silent", Game::Ossenby, HoType::IMAGES, 3, 1, false, 0},
        TakeCase{"C_half_visible_refused", Game::Ossenby, HoType::IMAGES, 0, 0.5, false, 0},
        TakeCase{"C_visible_word", Game::Ossenby, HoType::WORDS, 0, 0.6, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class TakeAnimation : public LevelTest {};

TEST_F(TakeAnimation, FirstLegEndsAboveTheMiddleOfTheScreenUnderTheZoom) {
    for (const Game game : {Game::Velmora, Game::Tarrowind}) {
        start({game, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
        level->setScale(2);
        level->setPosition(-400, -200);
        Constants::CURRENT_ZOOM_SCALE = Constants::settings().zoomedInFactor;
        const runtime::Point p = HoItem::rootToLevel(*level, {512, 150});
        // The level is at scale 2 and moved by -400 and -200, so (512 + 400) / 2 gives 456 and
        // (150 + 200) / 2 gives 175.
        EXPECT_DOUBLE_EQ(p.x, 456) << nameOf(game);
        EXPECT_DOUBLE_EQ(p.y, 175) << nameOf(game);
        const auto item = listed().front();
        item->_index = 0;
        item->setPointerInput(true);
        tapItem(*item);
        // The end of the first leg, where the item must stand at the converted point at its take
        // scale.
        harness->advance(800);
        EXPECT_NEAR(item->x(), 456, 0.5);
        EXPECT_NEAR(item->y(), 175, 0.5);
        EXPECT_NEAR(item->scaleX(), HoItem::kTakeScale, 1e-9);
        level->destroy();
    }
}

TEST_F(TakeAnimation, SecondLegLandsOnTheSlotThenTheItemIsTaken) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    const auto item = listed()[1];
    // Read before the tap, because slots move up once an item is taken.
    const runtime::Point slot = panel().placePos(1);
    int takenEvents = 0;
    // Position and visibility are checked inside the handler, while the item still stands at its
    // slot; afterwards the level has removed it.
    item->addEventListener(CustomEvents::ITEM_TAKEN, [&](runtime::Event&) {
        ++takenEvents;
        EXPECT_NEAR(item->x(), slot.x, 0.5);
        EXPECT_NEAR(item->y(), slot.y, 0.5);
        EXPECT_FALSE(item->visible());
    });
    tapItem(*item);
    harness->advance(1900);
    EXPECT_EQ(takenEvents, 0);
    harness->advance(200);
    EXPECT_EQ(takenEvents, 1);
    EXPECT_EQ(item->parent(), nullptr);  // the level destroyed it
}

TEST_F(TakeAnimation, AnagramSlotShowsTheNameAsTheItemSetsOff) {
    start({Game::Tarrowind, GameMode::ARCADE, HoType::ANAGRAM, DifficultLevel::CASUAL});
    const auto item = listed().front();
    const auto* slot = dynamic_cast<const Text*>(panel()._placesArr[0].get());
    ASSERT_TRUE(slot);
    tapItem(*item);
    // The scramble varies, so before the item sets off the slot is only required to hold some
    // text. The name must replace it between 700 and 900 ms.
    harness->advance(700);
    EXPECT_NE(slot->text(), "");
    harness->advance(200);
    std::string lower = item->name();
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(slot->text(), lower);
}

class Hint : public LevelTest {};

TEST_F(Hint, GlowsGrowsAndSparklesThenSettlesAtScaleOne) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    const auto item = listed().front();
    // Measured before the hint, which enlarges the item and would change the result.
    const double laidOut = std::max(item->width(), item->height());
    item->showHint();
    ASSERT_TRUE(item->ball);
    EXPECT_DOUBLE_EQ(item->ball->radius(), laidOut);
    EXPECT_GE(item->ball->radius(), BaseItem::kClickPad * item->scaleX() - 1e-9);
    // The sparkle ring has to be the topmost child, or other items could cover it.
    EXPECT_EQ(level->getChildIndex(item->ball.get()), level->numChildren() - 1);
    // The peak of the glow: full hint scale, and no new sparkles from here on. The next 800 ms
    // bring the item back to scale 1, and the last sparkles are gone by 3900 ms.
    harness->advance(800);
    EXPECT_NEAR(item->scaleX(), HoItem::kHintScale, 1e-9);
    EXPECT_FALSE(item->ball->emitting());
    const int sparkles = item->ball->numChildren();
    EXPECT_GE(sparkles, 18);
    EXPECT_LE(sparkles, 21);
    harness->advance(800);
    EXPECT_NEAR(item->scaleX(), 1, 1e-9);
    harness->advance(2300);
    EXPECT_EQ(item->ball->numChildren(), 0);
}

TEST_F(Hint, ATakeDuringTheGlowDropsItAndStillEndsInThePanel) {
    start({Game::Ossenby, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    const auto item = listed().front();
    item->showHint();
    harness->advance(300);
    int taken = 0;
    item->addEventListener(CustomEvents::ITEM_TAKEN, [&](runtime::Event&) { ++taken; });
    // Tapped while the item is still growing. The take must drop the glow at once, and its own
    // scaling must win over the hint's, as the scale 800 ms later shows.
    tapItem(*item);
    EXPECT_TRUE(item->filters().empty());
    EXPECT_FALSE(item->ball->emitting());
    harness->advance(800);
    EXPECT_NEAR(item->scaleX(), HoItem::kTakeScale, 1e-9);
    // 800 + 1300 ms reach the end of a normal take, so the interrupted hint has not delayed it.
    harness->advance(1300);
    EXPECT_EQ(taken, 1);
}

}  // namespace
}  // namespace engine::test
