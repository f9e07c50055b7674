// The hidden-object level: item names and anagrams, the pools and the draw, finds and the
// score, the miss count and its penalty, slots renumbered after a find, whole plays to the
// finish and to the time-up, and a level destroyed in the middle of a take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "LevelFixture.h"
#include "engine/core/CustomEvents.h"
#include "engine/level/BadClick.h"
#include "engine/level/TimeManager.h"
#include "runtime/core/Log.h"
#include "runtime/events/MouseEvent.h"

namespace engine::test {
namespace {

// Plays hidden-object levels through the fixture and checks what each of the three games makes of
// taps and passing time. The static word helpers are tested without a level. The other tests call
// start(), tap listed items or the backdrop, move the clock with harness->advance() and read back
// score, seconds, slots and events. Score and timer live in Constants, outside the level object,
// and BaseHO and PanelHo each have a current instance, so the loops over games destroy one level
// before they start the next.
class LevelPlay : public LevelTest {
  protected:
    // Counts the pop-ups that are direct children of the level. The cast gives null for any other
    // kind of child, so each child adds 0 or 1.
    int penalties() const {
        int n = 0;
        for (const auto& child : level->children())
            n += dynamic_cast<BadClick*>(child.get()) != nullptr;
        return n;
    }
    // Finds every listed item, always the one in slot 0 (or, for game C's words, any).
    void findAll() {
        // The guard ends the loop after 40 tries even when items are left, so a level that refuses
        // a find makes a test fail and not hang. Callers that need an empty list check it
        // themselves.
        for (int guard = 0; guard < 40 && !level->listedItems().empty(); ++guard) findFirst();
    }
};

TEST_F(LevelPlay, ItemWordsFromSymbolNames) {
    EXPECT_EQ(BaseHO::itemWord("Light_bulb_item_14"), "Light bulb");
    EXPECT_EQ(BaseHO::itemWord("Key_item_1"), "Key");
    // Only the first underscore turns into a space, and the text from "_item_" on is dropped, so
    // the second underscore of this name stays.
    EXPECT_EQ(BaseHO::itemWord("Fleur_de_lis_item_9"), "Fleur de_lis");
    EXPECT_EQ(BaseHO::itemWord("Jack_o_lantern_item_25"), "Jack o_lantern");
}

TEST_F(LevelPlay, AnagramsKeepShortWordsAndTheEndsOfLongOnes) {
    useGame(Game::Tarrowind);
    // With a fixed seed the twenty rounds scramble the same way on every run.
    runtime::seedRandom(3);
    for (int round = 0; round < 20; ++round) {
        const std::string a = BaseHO::anagram("Of Tower Telescope");
        // Checked with ASSERT because the fixed positions below are only valid at this length. The
        // words lie at 0 to 1, 3 to 7 and 9 to 17, with spaces at 2 and 8.
        ASSERT_EQ(a.size(), std::string("of tower telescope").size()) << a;
        // A two-letter word has no middle to scramble, so only its case changes.
        EXPECT_EQ(a.substr(0, 3), "of ");
        EXPECT_EQ(a[3], 't');
        EXPECT_EQ(a[7], 'r');
        EXPECT_EQ(a[8], ' ');
        EXPECT_EQ(a[9], 't');
        EXPECT_EQ(a.back(), 'e');
        std::string middle = a.substr(4, 3);
        // Sorting takes the scramble out of the comparison: whatever order "owe" comes back in, it
        // sorts to "eow".
        std::sort(middle.begin(), middle.end());
        EXPECT_EQ(middle, "eow");
    }
    // A single middle letter has nowhere to go, so a three-letter word comes back in lower case
    // and otherwise unchanged.
    EXPECT_EQ(BaseHO::anagram("Map"), "map");
}

// A scramble never gives the word back and moves most of its middle letters.
TEST_F(LevelPlay, AnagramsMoveMostMiddleLetters) {
    useGame(Game::Tarrowind);
    for (const char* name : {"Coin", "Shark", "Teapot", "Ring buoy", "Lighthouse"}) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            // Seeded anew for each name, so the seed printed with a failure is enough to repeat
            // it.
            runtime::seedRandom(seed);
            const std::string a = BaseHO::anagram(name);
            std::string plain = name;
            // The anagram comes back in lower case, so the plain word is lowered before letters
            // are compared. The cast to unsigned char is needed because tolower is undefined for
            // negative values.
            for (char& c : plain)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            ASSERT_EQ(a.size(), plain.size());
            std::size_t start = 0;
            while (start < plain.size()) {
                // For the last word find() gives npos, which min() cuts to the length. "Ring buoy"
                // gives the ranges 0 to 4 and 5 to 9, then start becomes 10 and the loop ends.
                const std::size_t end = std::min(plain.find(' ', start), plain.size());
                // The subtraction is unsigned, so a name added to the list must not hold a word of
                // fewer than two letters.
                const std::size_t middle = end - start - 2;
                std::size_t moved = 0;
                for (std::size_t i = start + 1; i + 1 < end; ++i) moved += a[i] != plain[i];
                // More than half must move: both middle letters of "coin", since 1 * 2 is not
                // above 2, and at least two of the three in "shark".
                EXPECT_GT(moved * 2, middle) << name << " gave " << a << " (seed " << seed << ")";
                start = end + 1;
            }
        }
    }
}

TEST_F(LevelPlay, ArcadeListsEachPoolInFull) {
    struct Row {
        Game game;
        std::uint32_t type;
        std::size_t first, count;
    };
    // The pools are consecutive blocks of the item table, in an order that differs by game:
    // Velmora has pictures at 0 to 8, shapes at 9 to 17 and words at 18 to 26, while Tarrowind's
    // blocks of twelve begin with the anagrams.
    const Row rows[] = {
        {Game::Velmora, HoType::IMAGES, 0, 9},    {Game::Velmora, HoType::SHAPES, 9, 9},
        {Game::Velmora, HoType::WORDS, 18, 9},    {Game::Tarrowind, HoType::SHAPES, 12, 12},
        {Game::Tarrowind, HoType::WORDS, 24, 12}, {Game::Tarrowind, HoType::ANAGRAM, 0, 12},
        {Game::Ossenby, HoType::WORDS, 18, 9}};
    for (const Row& r : rows) {
        start({r.game, GameMode::ARCADE, r.type, DifficultLevel::CASUAL});
        // The set drops duplicates. A full count together with the right lowest and highest
        // position therefore proves a block without gaps: nine different positions between 9 and
        // 17 must be all of them. An item not found in the table would count as one position past
        // its end.
        std::set<std::size_t> positions;
        for (const auto& item : listed()) {
            const auto& all = level->itemArr();
            positions.insert(
                static_cast<std::size_t>(std::find(all.begin(), all.end(), item) - all.begin()));
        }
        ASSERT_EQ(positions.size(), r.count);
        EXPECT_EQ(*positions.begin(), r.first);
        EXPECT_EQ(*positions.rbegin(), r.first + r.count - 1);
        for (std::uint32_t k = 0; k < listed().size(); ++k) EXPECT_EQ(listed()[k]->_index, k);
        level->destroy();
    }
}

TEST_F(LevelPlay, StoryDrawsDistinctItemsFromTheWholeTable) {
    start({Game::Velmora, GameMode::STORY, HoType::WORDS, DifficultLevel::CASUAL});
    const auto items = listed();
    EXPECT_EQ(items.size(), 9u);
    std::set<std::string> names;
    // A name drawn twice would be stored once and leave the set smaller than nine.
    for (const auto& i : items) names.insert(i->name());
    EXPECT_EQ(names.size(), 9u);
}

TEST_F(LevelPlay, ShortPoolIsLoggedAndDrawnFromWhatThereIs) {
    // Must stand before start(), because the shortage is logged while the level is being set up.
    runtime::LogCapture log;
    const char* table = R"(<data>
      <asset type="it" name="Key_item_1" active="0" pX="100" pY="100" sX="1" sY="1" alpha="1" rot="0"/>
      <asset type="it" name="Crown_item_2" active="0" pX="300" pY="100" sX="1" sY="1" alpha="1" rot="0"/>
      <asset type="it" name="Candle_item_3" active="0" pX="500" pY="100" sX="1" sY="1" alpha="1" rot="0"/>
    </data>)";
    start({Game::Velmora, GameMode::STORY, HoType::IMAGES, DifficultLevel::CASUAL}, table);
    EXPECT_EQ(listed().size(), 3u);
    EXPECT_TRUE(log.contains("holds 3 of the 9 items"));
    level->destroy();
    // Velmora's arcade word pool begins at position 18, beyond this table of three, so the list is
    // empty. The story draw above takes from the whole table and still gets its three.
    start({Game::Velmora, GameMode::ARCADE, HoType::WORDS, DifficultLevel::CASUAL}, table);
    EXPECT_TRUE(listed().empty());
}

TEST_F(LevelPlay, FindScoresAndShowsTheScore) {
    start({Game::Ossenby, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    findFirst();
    EXPECT_EQ(Constants::scorePoints, 10);
    // Ossenby keeps the caption and the number in one text field, so the whole string is compared.
    EXPECT_EQ(panel().scoreTextField->text(), "score: 10");
    findFirst();
    EXPECT_EQ(panel().scoreTextField->text(), "score: 20");
}

// One row of the miss table: how the level is started and which miss in a row brings the penalty.
struct MissCase {
    const char* name;
    Game game;
    std::uint32_t mode;
    std::uint32_t difficulty;
    bool findFirst;       // a find before the misses
    int missesToPenalty;  // 0: no penalty ever
};

// GoogleTest finds this overload by the type's namespace and prints the case's name in messages in
// place of the raw bytes of the struct.
void PrintTo(const MissCase& c, std::ostream* out) {
    *out << c.name;
}

class MissPenalty : public LevelPlay, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissPenalty, FallsOnTheRightClick) {
    const MissCase& c = GetParam();
    start({c.game, c.mode, HoType::IMAGES, c.difficulty});
    if (c.findFirst) findFirst();
    // Read after the optional find, so it is 10 in those cases and 0 in the fresh ones.
    const int score = Constants::scorePoints;
    // Cases without a penalty are tried with six misses, two more than the highest limit in the
    // table.
    const int limit = c.missesToPenalty == 0 ? 6 : c.missesToPenalty;
    for (int miss = 1; miss <= limit; ++miss) {
        // Waits out the double-click time, so that two misses are not joined into a double click.
        harness->advance(runtime::Stage::kDoubleClickMs + 100);
        // Read after the wait, which itself uses up seconds; the difference below then holds only
        // what the tap cost.
        const int before = secondsLeft();
        tapBackdrop(false);
        const bool penalty = miss == c.missesToPenalty;
        EXPECT_EQ(penalties(), penalty ? 1 : 0) << "miss " << miss;
        if (penalty) {
            // After a find 10 - 10 gives 0, and a fresh score of 0 stays at 0 because of the lower
            // bound.
            EXPECT_EQ(Constants::scorePoints, std::max(0, score - 10));
            EXPECT_EQ(before - secondsLeft(), 5);
            // The penalty also clears the count, so the next one has to be earned by new misses.
            EXPECT_EQ(level->missCount(), 0);
            break;
        }
    }
}

// A find before the misses brings the penalty one miss forward, from the fourth to the third.
// Velmora spares story mode and casual play, while Ossenby punishes in story mode too.
INSTANTIATE_TEST_SUITE_P(
    Level, MissPenalty,
    ::testing::Values(MissCase{"A_fresh_fourth", Game::Velmora, GameMode::ARCADE,
                               DifficultLevel::NORMAL, false, 4},
                      MissCase{"A_after_find_third", Game::Velmora, GameMode::ARCADE,
                               DifficultLevel::NORMAL, true, 3},
                      MissCase{"A_story_never", Game::Velmora, GameMode::STORY,
                               DifficultLevel::NORMAL, false, 0},
                      MissCase{"A_casual_never", Game::Velmora, GameMode::ARCADE,
                               DifficultLevel::CASUAL, false, 0},
                      MissCase{"B_after_find_third", Game::Tarrowind, GameMode::ARCADE,
                               DifficultLevel::EXPERT, true, 3},
                      MissCase{"C_no_mode_fourth", Game::Ossenby, GameMode::STORY,
                               DifficultLevel::NORMAL, false, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPlay, PenaltyNeverTakesTheScoreBelowZero) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
    // Eight misses are twice the fresh limit of four, so at least one penalty falls on a score of
    // 0.
    for (int i = 0; i < 8; ++i) tapBackdrop();
    EXPECT_EQ(Constants::scorePoints, 0);
    // A new panel reads "00"; the single "0" shows that the penalty did write the score, held at
    // zero.
    EXPECT_EQ(panel().scoreTextField->text(), "0");
}

TEST_F(LevelPlay, GameBsZoomResetsTheMissCount) {
    start({Game::Tarrowind, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
    Constants::isFirstPlay = false;
    tapBackdrop();
    tapBackdrop();
    EXPECT_EQ(level->missCount(), 2);
    // Keeps the double tap apart from the two misses before it.
    harness->advance(600);
    harness->doubleTap(4, 4);
    // The double tap must not count as misses of its own either, or the result would be above 0.
    EXPECT_EQ(level->missCount(), 0);
}

TEST_F(LevelPlay, SlotsRenumberAfterAFind) {
    for (const Game game : {Game::Velmora, Game::Tarrowind, Game::Ossenby}) {
        start({game, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
        // A copy, since the find below changes the level's own list.
        const auto before = listed();
        if (game == Game::Tarrowind) {
            // Until the first find only slots 0 to 2 react to the mouse in Tarrowind; after it
            // every listed item does.
            for (std::size_t k = 0; k < before.size(); ++k)
                EXPECT_EQ(before[k]->mouseEnabled(), k < 3) << k;
        }
        findFirst();
        const auto after = listed();
        ASSERT_EQ(after.size(), before.size() - 1);
        for (std::uint32_t k = 0; k < after.size(); ++k) {
            // The items behind the found one move up, so numbers run from 0 without a gap again.
            EXPECT_EQ(after[k]->_index, k);
            if (game == Game::Tarrowind) {
                EXPECT_TRUE(after[k]->mouseEnabled());
            }
        }
        // A picture's slot leaves the panel together with its item, which keeps slot numbers and
        // item numbers in step.
        EXPECT_EQ(panel()._placesArr.size(), before.size() - 1);
        level->destroy();
    }
}

TEST_F(LevelPlay, PanelButtonsAreDeafWhileAFoundItemFlies) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    tapItem(*listed().front());
    EXPECT_FALSE(level->listensToPanel());
    // Sent straight to the button, so the result depends on the level's listeners and not on where
    // a tap lands.
    panel().part("hint_btn")->dispatchEvent(runtime::MouseEvent(runtime::MouseEvent::CLICK));
    EXPECT_TRUE(panel().hintReady());  // no hint was given
    // A take lasts about two seconds; once this wait has passed its end, the level must listen
    // again.
    harness->advance(2100);
    EXPECT_TRUE(level->listensToPanel());
}

TEST_F(LevelPlay, EveryGameFindsEveryItemAndFinishes) {
    for (const Game game : {Game::Velmora, Game::Tarrowind, Game::Ossenby}) {
        for (const std::uint32_t type : {HoType::IMAGES, HoType::WORDS}) {
            start({game, GameMode::ARCADE, type, DifficultLevel::NORMAL});
            int finished = 0;
            level->addEventListener(CustomEvents::SCENE_FINISHED,
                                    [&](runtime::Event&) { ++finished; });
            // Read before the finds empty the list; nine items, for example, must end with a score
            // of 90.
            const auto n = listed().size();
            findAll();
            EXPECT_TRUE(listed().empty()) << nameOf(game);
            EXPECT_EQ(Constants::scorePoints, static_cast<int>(10 * n));
            EXPECT_TRUE(Constants::timer->isPause());  // paused at the last find
            // Covers the 1 s pause and the 0.8 s blur that come between the last take and the
            // finish, with 100 ms to spare.
            harness->advance(1900);
            EXPECT_EQ(finished, 1) << nameOf(game) << " " << type;
            level->destroy();
        }
    }
}

// The last two items taken 1.9 s apart: both takes fly at once, yet the level finishes once,
// 1 s after the last take has ended, followed by the 0.8 s blur.
TEST_F(LevelPlay, FinishesOnceAfterTheLastTakeHasEnded) {
    for (const Game game : {Game::Velmora, Game::Tarrowind, Game::Ossenby}) {
        start({game, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
        // Times are kept and not just counted, so the same list proves both the single finish and
        // its delay.
        std::vector<double> finishedAt;
        level->addEventListener(CustomEvents::SCENE_FINISHED, [&](runtime::Event&) {
            finishedAt.push_back(runtime::Loop::current().msSinceStart());
        });
        while (listed().size() > 2) findFirst();
        // Both items are held here because the first take alters the level's list before the
        // second tap.
        const auto last = listed();
        // Stays negative if the event never comes, which the ASSERT_GT below catches before the
        // time is used.
        double lastTakenAt = -1;
        last[1]->addEventListener(CustomEvents::ITEM_TAKEN, [&](runtime::Event&) {
            lastTakenAt = runtime::Loop::current().msSinceStart();
        });
        harness->advance(600);
        tapItem(*last[0]);
        // Just short of a whole take, so the first item is still in flight when the second is
        // tapped.
        harness->advance(1900);
        tapItem(*last[1]);
        ASSERT_TRUE(last[1]->_taken) << nameOf(game);
        // Far longer than the take and the finish need, so that a second finish would show up in
        // the list.
        harness->advance(8000);
        ASSERT_GT(lastTakenAt, 0) << nameOf(game);
        ASSERT_EQ(finishedAt.size(), 1u) << nameOf(game);
        EXPECT_NEAR(finishedAt[0] - lastTakenAt, 1800, 50) << nameOf(game);
        // The blur is left on the finished level as its only filter.
        ASSERT_EQ(level->filters().size(), 1u);
        EXPECT_EQ(std::get<runtime::BlurFilter>(level->filters()[0]).blurX, 10);
        level->destroy();
    }
}

TEST_F(LevelPlay, TimeRunsOutOnceAndNoLateTakeFinishes) {
    for (const Game game : {Game::Velmora, Game::Tarrowind, Game::Ossenby}) {
        start({game, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::EXPERT});
        int timeUps = 0;
        int finished = 0;
        level->addEventListener(CustomEvents::TIME_END, [&](runtime::Event&) { ++timeUps; });
        level->addEventListener(CustomEvents::SCENE_FINISHED, [&](runtime::Event&) { ++finished; });
        // Expert play starts with 30 s. The count is 0 after 30 s and -1 after 31 s, and only the
        // next tick reports the time-up.
        harness->advance(31000);  // the tick that finds fewer than none ends it
        EXPECT_EQ(timeUps, 0);
        harness->advance(1000);
        EXPECT_EQ(timeUps, 1) << nameOf(game);
        // Tries the items after the time-up; whatever these taps do, no finish may follow them.
        findAll();
        harness->advance(5000);
        EXPECT_EQ(timeUps, 1);
        EXPECT_EQ(finished, 0);
        level->destroy();
    }
}

TEST_F(LevelPlay, DestroyedInTheMiddleOfATakeLeavesNothingBehind) {
    for (const Game game : {Game::Velmora, Game::Tarrowind, Game::Ossenby}) {
        start({game, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
        // The fourth miss brings the penalty on this difficulty. With the hint and the take
        // started below, three effects are running when the level goes.
        for (int i = 0; i < 4; ++i) tapBackdrop();  // a penalty pop-up in flight
        listed().front()->showHint();
        tapItem(*listed().front());
        harness->advance(500);
        // A weak pointer does not keep the panel alive, so it can tell whether anything else still
        // does.
        std::weak_ptr<PanelHo> panelRef = level->_panel;
        level->destroy();
        // destroy() itself must clear the shared instances and the timer, since the test still
        // holds the level here.
        EXPECT_EQ(BaseHO::instance(), nullptr);
        EXPECT_EQ(PanelHo::instance(), nullptr);
        EXPECT_FALSE(Constants::timer);
        level.reset();
        // Lets whatever timers and animations remain run out after the last reference to the level
        // held here is dropped; a callback that still owned the panel would keep panelRef from
        // expiring.
        harness->advance(5000);
        EXPECT_TRUE(panelRef.expired()) << nameOf(game);
    }
}

}  // namespace
}  // namespace engine::test
