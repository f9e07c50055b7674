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

}  // namespace
}  // namespace gamestest
