// The item panel of each game: picture fitting, the countdown's display, the slots as items
// are found, the hint's cooldown and its costs, and the score field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LevelFixture.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/SceneTable.h"
#include "engine/core/Text.h"
#include "engine/level/BadClick.h"
#include "engine/level/TimeManager.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"
#include "testing/GeneratedData.h"

namespace engine::test {
namespace {

// Checks the item panel, first its plain calculations for picture size, dial angle and bar width,
// which need only useGame(), then the live panel of a started level. The live tests let the clock
// run, find items or press the hint button and read the panel's parts and slots. Ticks, hint costs
// and chargeSeconds() all draw on one countdown, read through secondsLeft(). The last tests follow
// the +10 and -10 pop-ups, one to the score field and one past the end of its level.
struct FitCase {
    Game game;
    double w, h;
    double fittedW, fittedH;  // the laid-out size
};

class PanelTest : public LevelTest {};

TEST_F(PanelTest, PicturesFitTheirSlotAsEachGameRules) {
    // Velmora scales 200x150 by 0.6 to 120x90, and lays 60x200 on its side, where 0.8 makes it
    // 160x48. Ossenby does the same with these two but leaves 150x100 and 120x120 alone, which
    // Velmora shrinks to a height of 90. Tarrowind keeps even 60x200 as it is.
    const FitCase cases[] = {
        {Game::Velmora, 200, 150, 120, 90},  {Game::Velmora, 150, 100, 135, 90},
        {Game::Velmora, 120, 120, 90, 90},   {Game::Velmora, 40, 150, 150, 40},
        {Game::Velmora, 60, 200, 160, 48},   {Game::Ossenby, 200, 150, 120, 90},
        {Game::Ossenby, 60, 200, 160, 48},   {Game::Ossenby, 150, 100, 150, 100},
        {Game::Ossenby, 120, 120, 120, 120}, {Game::Tarrowind, 60, 200, 60, 200},
    };
    for (const FitCase& c : cases) {
        useGame(c.game);
        const PanelHo::Fit fit = PanelHo::fitPicture(c.w, c.h);
        // A picture turned by a quarter has its height running across the slot, so width and
        // height change places in both checks.
        const bool onSide = fit.rotation == -90;
        EXPECT_NEAR((onSide ? c.h : c.w) * fit.scale, c.fittedW, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR((onSide ? c.w : c.h) * fit.scale, c.fittedH, 1e-9) << c.w << "x" << c.h;
    }
}

TEST_F(PanelTest, DialAnglesAndBarWidthsBySecondsLeft) {
    struct Row {
        Game game;
        int s, total;
        double angle;  // on screen, -180..180
    };
    // Velmora's hand makes a full turn: one second of 60 is 6 degrees, one of 30 is 12, and at the
    // end it is back at 0. Ossenby's makes a quarter turn backwards, -45 at half time, and stays
    // at -90 when the seconds fall below zero.
    const Row rows[] = {{Game::Velmora, 59, 60, 6},   {Game::Velmora, 30, 60, 180},
                        {Game::Velmora, 0, 60, 0},    {Game::Velmora, 29, 30, 12},
                        {Game::Ossenby, 30, 60, -45}, {Game::Ossenby, 0, 60, -90},
                        {Game::Ossenby, -3, 60, -90}};
    for (const Row& r : rows) {
        useGame(r.game);
        // Read back through a sprite, which brings the angle into the range of -180 to 180, so a
        // full turn reads as 0.
        runtime::Sprite hand;
        hand.setRotation(PanelHo::dialRotation(r.s, r.total));
        // 180 and -180 are the same direction, so both are compared as 180.
        EXPECT_NEAR(std::abs(hand.rotation()) == 180 ? 180 : hand.rotation(), r.angle, 1e-9)
            << nameOf(r.game) << " " << r.s;
    }
    useGame(Game::Tarrowind);
    EXPECT_DOUBLE_EQ(PanelHo::barFraction(30, 60), 0.5);
    EXPECT_DOUBLE_EQ(PanelHo::barFraction(0, 60), 0);
    // Costs can push the seconds below zero, and the bar must not get a negative width then.
    EXPECT_DOUBLE_EQ(PanelHo::barFraction(-2, 60), 0);
}

TEST_F(PanelTest, TicksTurnGameAsHandAndFadeInTheRedClock) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
    const auto hand = panel().part("MC_progress_bar");
    const auto red = panel().part("red_clock");
    harness->advance(1000);
    EXPECT_NEAR(hand->rotation(), 6, 1e-6);
    EXPECT_EQ(secondsLeft(), 59);
    // 45 s of 60 have passed here. At 15 s left the red clock is still invisible, and it begins to
    // show with the next tick.
    harness->advance(44000);  // 15 s left
    EXPECT_DOUBLE_EQ(red->alpha(), 0);
    harness->advance(1000);
    EXPECT_NEAR(red->alpha(), 0.07, 1e-6);
}

TEST_F(PanelTest, GameBsBarNarrowsAndIsHiddenWithoutCountdown) {
    start({Game::Tarrowind, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
    const auto bar = panel().part("MC_progress_bar");
    const double full = bar->width();
    harness->advance(30000);
    EXPECT_NEAR(bar->width(), full * 30 / 60, 1e-6);
    level->destroy();
    // Casual play has no countdown, so the bar is hidden together with its background and border.
    start({Game::Tarrowind, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    for (const char* name : {"MC_progress_bar", "clock_bg", "timeBorder"})
        EXPECT_FALSE(panel().part(name)->visible()) << name;
}

TEST_F(PanelTest, NewPanelShowsDoubleZeroScore) {
    for (const Game game : {Game::Velmora, Game::Tarrowind, Game::Ossenby}) {
        start({game, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
        EXPECT_EQ(panel().scoreTextField->text(), game == Game::Ossenby ? "score: 00" : "00");
        level->destroy();
    }
}

TEST_F(PanelTest, ANumberBesideItsLabelGrowsAwayFromIt) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    const Text& label = *panel().scoreLabel;
    std::string word(label.text());
    while (!word.empty() && word.back() == ' ') word.pop_back();
    // Rebuilds the caption without its trailing spaces in the same font and size, to measure where
    // the visible letters end; the label's own width could include more than them.
    const Text glyphs(word, label.requestedFont(),
                      static_cast<unsigned>(label.defaultTextFormat().size.value_or(0)));
    const double labelEnd = label.x() + glyphs.width();
    const double left = panel().scoreTextField->x();
    // From one digit to five: the left edge must not move, so the number can only grow to the
    // right.
    for (const int score : {0, 10, 120, 1200, 12000}) {
        SCOPED_TRACE(score);
        panel().writeScore(score);
        EXPECT_DOUBLE_EQ(panel().scoreTextField->x(), left);
        // The number may reach up to 2 px into the end of the caption.
        EXPECT_GE(panel().scoreTextField->x() + 2, labelEnd);
    }
    level->destroy();
}

TEST_F(PanelTest, ButtonsByPlayMode) {
    struct Row {
        Game game;
        std::uint32_t mode;
        bool map, menu, arcadeMenu;
    };
    const Row rows[] = {{Game::Velmora, GameMode::ARCADE, true, false, true},
                        {Game::Velmora, GameMode::STORY, false, true, false},
                        {Game::Tarrowind, GameMode::ARCADE, true, true, false},
                        {Game::Tarrowind, GameMode::STORY, false, true, false}};
    for (const Row& r : rows) {
        start({r.game, r.mode, HoType::IMAGES, DifficultLevel::CASUAL});
        EXPECT_EQ(panel().part("map_btn")->visible(), r.map);
        EXPECT_EQ(panel().part("menu_btn")->visible(), r.menu);
        // Not every game's panel has this button; where part() finds none, the arcadeMenu column
        // of the row is not used.
        if (const auto arcadeMenu = panel().part("menu_btn_arcade")) {
            EXPECT_EQ(arcadeMenu->visible(), r.arcadeMenu);
        }
        level->destroy();
    }
}

// One row of the hint table; cost is the number of seconds that a single hint takes off the
// countdown.
struct CostCase {
    const char* name;
    Game game;
    std::uint32_t mode;
    std::uint32_t difficulty;
    int cost;
};

class HintCost : public LevelTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(HintCost, ByDifficultyOnlyWithACountdown) {
    const CostCase& c = GetParam();
    start({c.game, c.mode, HoType::IMAGES, c.difficulty});
    // No time passes between the two readings, so the difference is the hint's cost alone.
    const int before = secondsLeft();
    panel().part("hint_btn")->dispatchEvent(runtime::MouseEvent(runtime::MouseEvent::CLICK));
    EXPECT_EQ(before - secondsLeft(), c.cost);
    EXPECT_FALSE(panel().hintReady());
    // hintDelay is in seconds and advance() takes milliseconds; the extra 100 ms carry the clock
    // safely past the end of the cooldown.
    harness->advance(Constants::hintDelay * 1000 + 100);
    EXPECT_TRUE(panel().hintReady());
}

// A hint costs 5 s on normal and 10 s on expert, and nothing on casual. Velmora's story mode
// charges nothing even on expert, while Ossenby charges in story mode too.
INSTANTIATE_TEST_SUITE_P(
    Panel, HintCost,
    ::testing::Values(
        CostCase{"A_normal", Game::Velmora, GameMode::ARCADE, DifficultLevel::NORMAL, 5},
        CostCase{"A_expert", Game::Velmora, GameMode::ARCADE, DifficultLevel::EXPERT, 10},
        CostCase{"A_casual", Game::Velmora, GameMode::ARCADE, DifficultLevel::CASUAL, 0},
        CostCase{"A_story_expert", Game::Velmora, GameMode::STORY, DifficultLevel::EXPERT, 0},
        CostCase{"B_expert", Game::Tarrowind, GameMode::ARCADE, DifficultLevel::EXPERT, 10},
        CostCase{"C_normal", Game::Ossenby, GameMode::STORY, DifficultLevel::NORMAL, 5},
        CostCase{"C_expert", Game::Ossenby, GameMode::ARCADE, DifficultLevel::EXPERT, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, RechargeClipsByGame) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
    auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(panel().part("hint_UNACTIVE_btn"));
    // The idle state of the clip differs by game: Velmora waits on frame 1, Tarrowind stands still
    // on frame 95, and Ossenby hides the clip until a hint is used.
    EXPECT_EQ(clip->currentFrame(), 1);
    panel().disableHint();
    // Some five seconds into the recharge the clip should be near frame 50; two frames either way
    // are allowed.
    harness->advance(5000);
    EXPECT_NEAR(clip->currentFrame(), 50, 2);
    level->destroy();
    start({Game::Tarrowind, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
    // Looked up again after each start(), since every level brings its own panel and the old clip
    // belongs to the destroyed one.
    clip = std::dynamic_pointer_cast<runtime::MovieClip>(panel().part("hint_UNACTIVE_btn"));
    EXPECT_EQ(clip->currentFrame(), 95);
    EXPECT_FALSE(clip->isPlaying());
    level->destroy();
    start({Game::Ossenby, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
    clip = std::dynamic_pointer_cast<runtime::MovieClip>(panel().part("hint_UNACTIVE_btn"));
    EXPECT_FALSE(clip->visible());
    // Goes through the level's handler and not the button; the clip shows for as long as the
    // cooldown lasts.
    level->onHitClick();
    EXPECT_TRUE(clip->visible());
    harness->advance(Constants::hintDelay * 1000 + 100);
    EXPECT_FALSE(clip->visible());
    EXPECT_TRUE(panel().hintReady());
}

TEST_F(PanelTest, CostsNeverTakeTheCountdownPastOneTimeUp) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::EXPERT});
    int timeUps = 0;
    level->addEventListener(CustomEvents::TIME_END, [&](runtime::Event&) { ++timeUps; });
    harness->advance(27000);  // 3 s left
    EXPECT_EQ(secondsLeft(), 3);
    // An expert hint costs 10 s, which would leave -7, but the count is held at -1. From there the
    // next tick reports the time-up, just as it does when the clock runs down by itself.
    panel().disableHint();
    EXPECT_EQ(secondsLeft(), -1);
    // However large the charge, the count stays at -1 and no time-up is sent on the spot.
    panel().chargeSeconds(1000);
    EXPECT_EQ(secondsLeft(), -1);
    harness->advance(1000);
    EXPECT_EQ(timeUps, 1);
    panel().chargeSeconds(5);  // after the time-up: nothing
    // Sets the clock going again after the end, to show that it cannot report a second time.
    Constants::timer->resumeTime();
    harness->advance(5000);
    EXPECT_EQ(timeUps, 1);
}

// The words glide up a place and stay centred on it, long ones clear of the clock.
TEST_F(PanelTest, GameAsSlotsGlideUpAndTheFourthFadesIn) {
    start({Game::Velmora, GameMode::ARCADE, HoType::WORDS, DifficultLevel::CASUAL});
    ASSERT_EQ(panel()._placesArr.size(), 9u);
    // Words differ in width, so a slot's x changes with its text; only the centre can be compared
    // between places.
    const auto centre = [](const runtime::DisplayObject& slot) {
        return slot.x() + slot.width() / 2;
    };
    // Slots 1 to 3 get words of different lengths, so that a slot that kept its x while moving up
    // would be off centre. Slot 0 is left alone because its item is found next.
    for (std::uint32_t k = 1; k < 4; ++k)
        panel().addItem(std::string(k % 2 ? "flying saucer" : "hiking boot"), k);
    // Taken before the find. Afterwards slot k must be centred on place k, which belonged to the
    // slot before it in the list.
    std::vector<double> places;
    for (const auto& slot : panel()._placesArr) places.push_back(centre(*slot));
    // Held so that the same object can be recognised later: the fourth slot must turn up at index
    // 2, now visible.
    const auto fourth = panel()._placesArr[3];
    EXPECT_FALSE(fourth->visible());
    findFirst();
    harness->advance(600);  // the glide
    ASSERT_EQ(panel()._placesArr.size(), 8u);
    EXPECT_EQ(panel()._placesArr[2], fourth);
    EXPECT_TRUE(fourth->visible());
    EXPECT_DOUBLE_EQ(fourth->alpha(), 1);
    const double clock = panel().part("clock_bg")->getBounds(nullptr).x;
    for (std::uint32_t k = 0; k < panel()._placesArr.size(); ++k) {
        const auto& slot = *panel()._placesArr[k];
        EXPECT_NEAR(centre(slot), places[k], 1e-6) << k;
        // Only the first three places are measured against the clock; these are the ones shown
        // before the find, as the fourth was hidden.
        if (k < 3) {
            EXPECT_LT(slot.getBounds(nullptr).right(), clock) << k;
        }
    }
}

// Every item word of every scene of game B, and its anagram, stands on one line in its slot
// and on the screen.
TEST_F(PanelTest, GameBsWordsOfEverySceneFitTheirSlotOnOneLine) {
    const std::filesystem::path scenes =
        runtime::testing::generatedFolder("games/tarrowind") / "scenes";
    for (const std::uint32_t type : {HoType::WORDS, HoType::ANAGRAM}) {
        start({Game::Tarrowind, GameMode::ARCADE, type, DifficultLevel::CASUAL});
        // Points at slot 0 of this level's panel. Each word is written into that one slot, and the
        // pointer is not used after destroy().
        const auto* slot = dynamic_cast<const Text*>(panel()._placesArr[0].get());
        ASSERT_TRUE(slot);
        // A text field keeps a gutter on both sides, so the width open to letters is smaller than
        // the field by two of them.
        const double room = slot->fieldWidth() - 2 * runtime::TextField::kGutter;
        // Words that do not fit are collected, so one failure names all of them and not just the
        // first.
        std::string overflowing;
        int words = 0;
        for (const auto& file : std::filesystem::directory_iterator(scenes)) {
            std::ifstream in(file.path());
            std::stringstream xml;
            xml << in.rdbuf();
            pugi::xml_document table;
            ASSERT_TRUE(loadSceneTable(table, xml.str())) << file.path();
            for (const pugi::xml_node& node : assetNodes(table)) {
                const AssetEntry entry = readAssetEntry(node);
                // The scene tables hold other kinds of entries too; only the "it" ones are items
                // with a word in the panel.
                if (entry.type != "it") continue;
                const std::string name = BaseHO::itemWord(entry.name);
                // Looks at whatever the slot shows at that moment, so it has to run after each
                // change of text. The word must keep to one line, within the room, and end above
                // the lower screen edge at 600.
                const auto check = [&] {
                    if (slot->numLines() != 1 || slot->textWidth() > room ||
                        slot->getBounds(nullptr).bottom() > 600)
                        overflowing += " \"" + slot->text() + "\"";
                };
                ++words;
                if (type == HoType::WORDS) {
                    panel().addItem(lowerCaseWord(name), 0);
                    check();
                } else {  // the scrambled text, then the name as its item sets off
                    panel().addItem(BaseHO::anagram(name), 0);
                    check();
                    // The plain name replaces the scramble in the same slot, and its letters in
                    // their own order may need a different width.
                    panel().showWord(0, lowerCaseWord(name));
                    check();
                }
            }
        }
        // Without this, a folder with no scenes would pass, since nothing would have been
        // measured.
        EXPECT_GT(words, 0);
        EXPECT_TRUE(overflowing.empty()) << "past one line of " << room << " px:" << overflowing;
        level->destroy();
    }
}

TEST_F(PanelTest, GameCsWordsAreAllListedAndStruckInPlace) {
    start({Game::Ossenby, GameMode::ARCADE, HoType::WORDS, DifficultLevel::CASUAL});
    for (const auto& slot : panel()._placesArr) {
        EXPECT_TRUE(slot->visible());
        EXPECT_LE(slot->getBounds(nullptr).bottom(), 600);
    }
    const auto items = listed();
    const auto last = items.back();
    // Read before the take, to prove that the place stays where it is.
    const runtime::Point where = panel().placePos(8);
    // The last of nine words can be tapped first, because Ossenby takes words from any slot.
    tapItem(*last);
    harness->advance(2100);
    // Unlike picture slots, a found word keeps its slot; it is struck through, and one find adds
    // exactly one strike to the panel.
    EXPECT_EQ(panel()._placesArr.size(), 9u);
    EXPECT_EQ(panel().placePos(8).x, where.x);
    int strikes = 0;
    for (const auto& child : panel().children()) strikes += child->name() == "strike";
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(items.front()->_index, 0u);  // word slots keep their numbers
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

class ScorePopup : public LevelTest {};

TEST_F(ScorePopup, FindFliesToTheScoreAndPulsesIt) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    // The flag chooses the kind: false gives the green +10 for a find, true the -10 of a penalty.
    auto popup = BadClick::create(false);
    EXPECT_EQ(popup->text()->text(), "+10");
    EXPECT_EQ(popup->text()->textColor(), 0x00FF00u);
    // Measured before the flight, because the end point depends on it: the pop-up stops with its
    // top one height above y = 535.
    const double h = popup->height();
    popup->setPosition(300, 200);
    root->addChild(popup);
    harness->advance(1200);
    // The pop-up takes itself off the display after its flight. The test's own pointer keeps it
    // alive, so its last position can still be read.
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_NEAR(popup->x(), 880, 1e-6);
    EXPECT_NEAR(popup->y(), 535 - h, 1e-6);
    // The pulse follows the flight: the score field swells to 1.2 within 400 ms and is back at 1
    // after 400 more.
    harness->advance(400);
    EXPECT_NEAR(panel().scoreTextField->scaleX(), 1.2, 1e-6);
    harness->advance(400);
    EXPECT_NEAR(panel().scoreTextField->scaleX(), 1, 1e-6);
}

TEST_F(ScorePopup, PenaltyGrowsWhereItStandsAndEndsQuietlyWithoutAPanel) {
    start({Game::Ossenby, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
    auto popup = BadClick::create(true);
    EXPECT_EQ(popup->text()->text(), "-10");
    popup->setPosition(100, 100);
    level->addChild(popup);
    harness->advance(350);
    level->destroy();  // the pop-up's level and panel go mid-flight
    // The growth runs to scale 2 even though level and panel went at 350 ms, and x stays at 100
    // because a penalty does not fly to the score.
    harness->advance(400);
    EXPECT_NEAR(popup->scaleX(), 2, 1e-6);
    EXPECT_DOUBLE_EQ(popup->x(), 100);
    EXPECT_EQ(PanelHo::instance(), nullptr);
}

}  // namespace
}  // namespace engine::test
