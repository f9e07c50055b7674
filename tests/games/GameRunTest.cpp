// Each game module played headless under the stand-in launcher: menu, settings and their
// switches, credits, back, and the quit that takes the root away and unloads the module.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "runtime/display/MovieClip.h"

namespace gamestest {
namespace {

// Drives each module with open and tap, then judges it by what is left behind: the parts found
// under the root, the host's game states, the sound log and the number of bridge listeners. The
// rows of kGames carry what differs between the games, so each TEST_P body runs once per row,
// while the TEST_F cases hold what belongs to particular games. Where an action's own sound calls
// matter, the log's size is marked before it and only later calls are read. After a quit the loop
// runs on before the module must be gone or another game is opened.
struct Game {
    std::string name;
    std::string playButton;  // the symbol of the menu's play button
    bool keepsMenuOnPlay;    // game C opens its box over the menu
    bool stopsSoundsFirst;   // game A stops its sounds before its root leaves, B and C after
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it a row would show as raw bytes.
void PrintTo(const Game& game, std::ostream* out) {
    *out << game.name;
}

class EachGame : public GameRunTest, public ::testing::WithParamInterface<Game> {
  protected:
    // Gives 0 for a part that is missing or is no MovieClip. Frames count from 1, so a lost switch
    // fails the comparison instead of passing as on (1) or off (2).
    int frameOf(const std::string& path) const {
        const auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(find(path));
        return clip ? clip->currentFrame() : 0;
    }
    // Counts over the whole life of the current stage's host, so the first menu gives 1 and coming
    // back to a new one gives 2.
    std::size_t mainMenuReports() const {
        std::size_t n = 0;
        for (const auto& s : stage->host().gameStates) n += s == "main_menu";
        return n;
    }
};

const std::vector<Game> kGames = {
    {"velmora", "butt_play", false, true},
    {"tarrowind", "butt_play_story_mode", false, false},
    {"ossenby", "butt_play", true, false},
};

TEST_P(EachGame, OpensItsMenuAndReportsIt) {
    open(GetParam().name);
    ASSERT_TRUE(find("Menu"));
    for (const char* payload : {"0", "1", "2", "4"})
        EXPECT_TRUE(find("Menu/" + std::string(payload)));
    EXPECT_EQ(stage->host().gameStates, std::vector<std::string>{"main_menu"});
    EXPECT_EQ(stage->host().logLines,
              std::vector<std::string>{"reportGameState -> GAMESTATE_MAIN_MENU"});
    // The controller starts the music whatever the switch says.
    ASSERT_FALSE(sounds->empty());
    EXPECT_EQ(sounds->back().sound, "muza.wav");
    EXPECT_EQ(sounds->back().plays, 9999);
    EXPECT_DOUBLE_EQ(sounds->back().volume, 0.3);
    // launcherListeners was counted in SetUp once the launcher had started, so the difference is
    // what the game itself added.
    EXPECT_EQ(bridgeListeners(), launcherListeners + 3);  // pausing, resuming and quitting
}

TEST_P(EachGame, SettingsSwitchesMakeTheirSoundCalls) {
    open(GetParam().name);
    tap("Menu/1");
    EXPECT_FALSE(find("Menu"));
    ASSERT_TRUE(find("Settings"));
    EXPECT_EQ(frameOf("Settings/1"), 1);
    EXPECT_EQ(frameOf("Settings/2"), 1);

    harness->advance(1200);
    // Marked after the wait, so that only the calls made by the tap are compared.
    std::size_t mark = sounds->size();
    tap("Settings/1");  // music off: stopped, its place kept
    EXPECT_EQ(frameOf("Settings/1"), 2);
    auto calls = soundCallsSince(mark);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "stop");
    EXPECT_EQ(calls[0].sound, "muza.wav");

    harness->advance(3000);
    mark = sounds->size();
    tap("Settings/1");  // music on: resumes where it stopped, at 0.3
    EXPECT_EQ(frameOf("Settings/1"), 1);
    calls = soundCallsSince(mark);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "start");
    EXPECT_EQ(calls[0].sound, "muza.wav");
    EXPECT_DOUBLE_EQ(calls[0].volume, 0.3);
    EXPECT_EQ(calls[0].plays, 9999);
    // The music has played for the 40 ms in open and the 1200 ms before the switch, hence 1240.
    // Had the 3000 ms of silence counted as well, this would be near 4240.
    EXPECT_NEAR(calls[0].startMs, 1240, 40);

    mark = sounds->size();
    tap("Settings/2");  // effects off and on again: no sound call
    EXPECT_EQ(frameOf("Settings/2"), 2);
    tap("Settings/2");
    EXPECT_EQ(frameOf("Settings/2"), 1);
    EXPECT_TRUE(soundCallsSince(mark).empty());

    tap("Settings/1");  // off, then back to a new menu and in again: still off
    tap("Settings/0");
    EXPECT_FALSE(find("Settings"));
    ASSERT_TRUE(find("Menu"));
    // One report from the start and one from the menu built on the way back.
    EXPECT_EQ(mainMenuReports(), 2u);
    tap("Menu/1");
    EXPECT_EQ(frameOf("Settings/1"), 2);
}

TEST_P(EachGame, CreditsLeadBackToANewMenu) {
    open(GetParam().name);
    tap("Menu/2");
    EXPECT_FALSE(find("Menu"));
    ASSERT_TRUE(find("CreditsScene"));
    tap("CreditsScene/0");
    EXPECT_FALSE(find("CreditsScene"));
    EXPECT_TRUE(find("Menu"));
    EXPECT_EQ(mainMenuReports(), 2u);
}

TEST_P(EachGame, MenuPayloadTable) {
    struct Row {
        const char* payload;
        const char* screen;  // what is on top of the root afterwards; null: nothing
        bool menuKept;
        bool rootOnStage;
    };
    const bool keeps = GetParam().keepsMenuOnPlay;
    const Row rows[] = {
        {"0", keeps ? "Menu" : "GameModeScreen", keeps, true},
        {"1", "Settings", false, true},
        {"2", "CreditsScene", false, true},
        {"4", nullptr, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.payload);
        // Every row's tap leaves the menu changed or gone, so each row needs a launcher, host and
        // game of its own.
        restart();
        open(GetParam().name);
        ASSERT_EQ(find("Menu/" + std::string(row.payload))->name(), row.payload);
        tap("Menu/" + std::string(row.payload));
        EXPECT_EQ(static_cast<bool>(stage->gameRoot()), row.rootOnStage);
        // The checks below look inside the root, which the quit row no longer has.
        if (!row.rootOnStage) continue;
        EXPECT_EQ(static_cast<bool>(find("Menu")), row.menuKept);
        const auto main = stage->gameRoot();
        const auto* top = dynamic_cast<runtime::DisplayObjectContainer*>(main.get());
        ASSERT_TRUE(top);
        if (row.screen) {
            ASSERT_GT(top->numChildren(), 0);
            // The last child is drawn on top. For game C's play button that is still the menu, so
            // what opens there does not become a later child of the root.
            EXPECT_EQ(top->getChildAt(top->numChildren() - 1)->name(), row.screen);
        } else {
            EXPECT_EQ(top->numChildren(), 0);
        }
    }
}

TEST_P(EachGame, QuitRemovesTheRootUnloadsTheModuleAndLeavesNoListener) {
    open(GetParam().name);
    bool quitSeen = false;
    stage->onGameQuit = [&] { quitSeen = true; };
    const std::size_t mark = sounds->size();
    // Three outcomes: empty if the root never left the stage, otherwise whether the music's stop
    // was already logged at that moment. An empty value equals neither true nor false, so a
    // listener that never ran fails the check below.
    std::optional<bool> stoppedWhenLeaving;
    // Runs inside the tap, while the root is being removed, which is the one moment that tells
    // game A's order from that of B and C. Afterwards the stop is in the log for all three.
    stage->gameRoot()->addEventListener(runtime::Event::REMOVED_FROM_STAGE, [&](runtime::Event&) {
        const auto calls = soundCallsSince(mark);
        stoppedWhenLeaving = std::any_of(calls.begin(), calls.end(), [](const SoundCall& c) {
            return c.what == "stop" && c.sound == "muza.wav";
        });
    });
    tap("Menu/4");
    EXPECT_EQ(stoppedWhenLeaving, GetParam().stopsSoundsFirst);
    // At once: the root is off the launcher, its bridge listeners gone, its sounds stopped.
    EXPECT_FALSE(stage->gameRoot());
    EXPECT_EQ(stage->launcherRoot()->numChildren(), 0);
    EXPECT_EQ(bridgeListeners(), launcherListeners);
    const auto calls = soundCallsSince(mark);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().what, "stop");
    for (const auto& c : stage->host().commands) EXPECT_NE(c.command, "qvRequestQuitGame");

    // The root is gone as soon as the tap returns, but the quit callback and the unloading are
    // only required once the loop has run on.
    harness->advance(40);
    EXPECT_TRUE(quitSeen);
    EXPECT_FALSE(stage->moduleLoaded());
    EXPECT_FALSE(stage->loader());

    // The quit game hears no more pausing or resuming.
    const std::size_t after = sounds->size();
    stage->pauseGame();
    stage->resumeGame();
    EXPECT_EQ(sounds->size(), after);
    EXPECT_EQ(stage->host().logLines.back(), "resume");  // the launcher's own line
}

TEST_P(EachGame, StartsAgainFreshAfterAQuit) {
    open(GetParam().name);
    tap("Menu/1");
    // Switched off before the quit so that a setting outliving the module would show as frame 2 in
    // the second run.
    tap("Settings/1");  // music off
    tap("Settings/0");
    tap("Menu/4");
    harness->advance(40);
    open(GetParam().name);
    tap("Menu/1");
    EXPECT_EQ(frameOf("Settings/1"), 1);
    EXPECT_EQ(frameOf("Settings/2"), 1);
    EXPECT_EQ(sounds->back().what, "start");
}

// The game's name becomes part of the test's name, so a new row needs a unique name of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Games, EachGame, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameRunTest, VelmoraShowsItsButtonsOnlyAfterTheLogoIntro) {
    open("velmora");
    const auto play = find("Menu/0");
    const auto logo = find("Menu/logo");
    const auto cover = find("Menu/black");
    ASSERT_TRUE(play && logo && cover);
    EXPECT_DOUBLE_EQ(play->alpha(), 0);
    // The cover fades until 0.2 s and the logo grows from half size between 0.2 and 0.5 s, so at
    // 0.34 s the cover is clear and the logo partly there.
    harness->advance(300);  // 0.34 s from the start
    EXPECT_DOUBLE_EQ(cover->alpha(), 0);
    EXPECT_GT(logo->alpha(), 0);
    EXPECT_LT(logo->scaleX(), 1);
    harness->advance(300);  // 0.64 s: narrowing
    EXPECT_LT(logo->scaleX(), 1);
    // Full height tells this narrowing, which runs from 0.5 to 0.7 s, from the earlier growth,
    // when both scales are below 1.
    EXPECT_DOUBLE_EQ(logo->scaleY(), 1);
    EXPECT_DOUBLE_EQ(play->alpha(), 0);
    // The logo is back at full width at 0.9 s, when the buttons appear too; 0.98 s is just past
    // both.
    harness->advance(340);  // 0.98 s
    EXPECT_DOUBLE_EQ(logo->scaleX(), 1);
    for (const char* b : {"0", "1", "2", "4"})
        EXPECT_DOUBLE_EQ(find(std::string("Menu/") + b)->alpha(), 1);
}

TEST_F(GameRunTest, TarrowindAndOssenbyShowTheirButtonsAtOnce) {
    for (const char* game : {"tarrowind", "ossenby"}) {
        open(game);
        for (const char* b : {"0", "1", "2", "4"})
            EXPECT_DOUBLE_EQ(find(std::string("Menu/") + b)->alpha(), 1) << game << " " << b;
        tap("Menu/4");
        // Lets the quit finish before the next game is opened on the same stage.
        harness->advance(40);
    }
}

TEST_F(GameRunTest, AMissingModuleIsReportedAndNothingStarts) {
    std::string error;
    stage->onLoadError = [&](const std::string& e) { error = e; };
    // A missing file is reported through onLoadError, checked after the loop has run; an unknown
    // game name is refused by loadGame's own return value.
    stage->loadModule("games/nowhere.so");
    harness->advance(40);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(stage->gameRoot());
    EXPECT_FALSE(stage->loadGame("elsewhere"));
}

}  // namespace
}  // namespace gamestest
