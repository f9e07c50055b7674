// The player's game session passes the app's focus changes on as the host's notices: pausing
// when the app goes inactive, resuming 250 ms after it comes back unless it went inactive
// again meanwhile, and nothing at the first activation of the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SoundRecorder.h"
#include "player/GameSession.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SoundMixer.h"
#include "runtime/core/Log.h"
#include "testing/StageHarness.h"

namespace gamestest {
namespace {

TEST(GameSession, FocusChangesBecomePausingAndResumingOnlyWhenTheyChangeSomething) {
    runtime::testing::StageHarness harness;
    auto sounds = std::make_shared<std::vector<SoundCall>>();
    runtime::SoundMixer::useBackend(std::make_unique<SoundRecorder>(sounds));
    const auto app = runtime::NativeApplication::instance();
    {
        auto session = player::GameSession::open(harness.stagePtr(), "velmora");
        ASSERT_TRUE(session);
        harness.advance(40);
        ASSERT_TRUE(session->games()->gameRoot());
        const auto& lines = session->games()->host().logLines;
        const auto count = [&](const char* line) {
            return std::count(lines.begin(), lines.end(), line);
        };

        struct Step {
            const char* what;  // "activate" or "deactivate"
            double thenMs;     // loop time run afterwards
            long pauses, resumes;
        };
        const Step steps[] = {
            {"activate", 300, 0, 0},   // the window's first focus: already active
            {"deactivate", 10, 1, 0},  // pausing at once
            {"deactivate", 10, 1, 0},  // already inactive
            {"activate", 200, 1, 0},   // resuming waits 250 ms
            {"activate", 100, 1, 1},   // a second activation adds nothing
            {"deactivate", 10, 2, 1},  {"activate", 100, 2, 1},
            {"deactivate", 400, 2, 1},  // before the resume: it never comes; still paused
            {"activate", 300, 2, 2},    // the next activation resumes as before
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            std::string(step.what) == "activate" ? app->notifyActivate() : app->notifyDeactivate();
            harness.advance(step.thenMs);
            EXPECT_EQ(count("pause"), step.pauses);
            EXPECT_EQ(count("resume"), step.resumes);
        }
        const std::size_t starts = std::count_if(
            sounds->begin(), sounds->end(), [](const SoundCall& c) { return c.what == "start"; });
        EXPECT_EQ(starts, 3u);  // the controller's music, then one per resume
        EXPECT_EQ(sounds->back().plays, 99999);
    }
    app->reset();
    runtime::SoundMixer::useBackend(std::make_unique<runtime::NullAudioBackend>());
}

// A level the game cannot open ends the player with code 1 and says why, instead of leaving
// the game on its menu; one it can open starts.
TEST(GameSession, ALevelTheGameDoesNotHaveExitsTheApp) {
    using Choice = player::GameSession::LevelChoice;
    const struct {
        const char* game;
        Choice choice;
        const char* logged;  // empty: it opens
    } rows[] = {
        {"ossenby", {"arcade", "images", "normal", 19}, "ossenby cannot open scene 19"},
        {"tarrowind", {"arcade", "words", "casual", 17}, "tarrowind cannot open scene 17"},
        {"velmora", {"arcade", "anagram", "normal", 0}, "velmora cannot open its test level"},
        {"ossenby", {"story", "images", "normal", 3}, "ossenby cannot open scene 3"},
        {"tarrowind", {"arcade", "anagram", "normal", 0}, ""},
        {"ossenby", {"arcade", "words", "expert", 14}, ""},
    };
    const auto app = runtime::NativeApplication::instance();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.game) + " " + row.choice.search + " " +
                     std::to_string(row.choice.scene));
        app->reset();
        runtime::testing::StageHarness harness;
        runtime::LogCapture log;
        {
            auto session = player::GameSession::open(harness.stagePtr(), row.game, row.choice);
            ASSERT_TRUE(session);
            harness.advance(40);
            ASSERT_TRUE(session->games()->gameRoot());
            const bool refused = *row.logged != '\0';
            EXPECT_EQ(app->exitRequested(), refused);
            if (refused) {
                EXPECT_EQ(app->exitCode(), 1);
                EXPECT_TRUE(log.contains(row.logged));
            }
        }
        app->reset();
    }
}

}  // namespace
}  // namespace gamestest
