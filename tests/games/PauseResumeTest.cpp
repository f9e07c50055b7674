// The game root's handling of the host's pausing and resuming notices, and what the quit
// leaves behind, played in-process on one game's code under the stand-in launcher.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "SoundRecorder.h"
#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/EngineState.h"
#include "engine/core/Sounds.h"
#include "engine/flow/BaseController.h"
#include "engine/level/TimeManager.h"
#include "player/GameStage.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SoundMixer.h"
#include "testing/StageHarness.h"
#include "testing/engine/Games.h"
#include "velmora/Main.h"

namespace gamestest {
namespace {

using engine::Constants;
using engine::DifficultLevel;
using engine::Sounds;
using engine::TimeManager;

// Every test starts from a root that is already on the launcher's stage and has a controller, and
// sends it notices through the stage. The results are read from the engine's static state (the
// countdown, the switches, the sound player) and from a log of the backend's sound calls. Because
// that state outlives a test, both ends of the fixture reset it.
class GameRootTest : public ::testing::Test {
  protected:
    // The recorder and the sound source go in before the root is built, so that sounds it starts
    // on its way up are logged too. Each symbol gets a silent minute, longer than any stretch
    // played here.
    void SetUp() override {
        harness = std::make_unique<runtime::testing::StageHarness>();
        runtime::SoundMixer::useBackend(std::make_unique<SoundRecorder>(sounds));
        engine::resetEngineState(engine::testing::variantOf(engine::testing::Game::Velmora));
        Sounds::setSoundSource([](std::string_view symbol) {
            return runtime::Sound::silent(60000, std::string(symbol));
        });
        stage = std::make_unique<player::GameStage>(harness->stagePtr());
        ASSERT_TRUE(stage->start());
        main = std::make_shared<velmora::Main>();
        stage->launcherRoot()->addChild(main);
        ASSERT_TRUE(main->controller());
    }
    // Taken down in reverse: the stage was built on the harness's stage, so the harness goes last.
    // The parent check covers a root that a quit, or a row that failed half-way, has already left
    // detached.
    void TearDown() override {
        if (Constants::timer) Constants::timer->destroy();
        Constants::timer.reset();
        if (main && main->parent()) main->parent()->removeChild(main.get());
        main.reset();
        stage.reset();
        engine::resetEngineState(engine::testing::variantOf(engine::testing::Game::Velmora));
        runtime::SoundMixer::useBackend(std::make_unique<runtime::NullAudioBackend>());
        harness.reset();
    }

    static void runCountdown(bool paused) {
        Constants::timer = TimeManager::getInstance();
        Constants::timer->startTime();
        if (paused) Constants::timer->pauseTime();
    }
    // Before anything has created the sound player this counts as not playing.
    static bool musicPlaying() {
        return Sounds::_sound && Sounds::_sound->isPlaying(Sounds::MUSIC);
    }

    SoundLog sounds = std::make_shared<std::vector<SoundCall>>();
    std::unique_ptr<runtime::testing::StageHarness> harness;
    std::unique_ptr<player::GameStage> stage;
    std::shared_ptr<velmora::Main> main;
};

struct NoticeRow {
    const char* name;
    bool resume;  // else pause
    std::uint32_t difficulty;
    // False is a running countdown and true a paused one, so an empty value is a third case: the
    // notice meets a null timer.
    std::optional<bool> countdownPaused;  // none: no countdown
    bool musicPlaying;
    bool musicSwitch;  // Constants::isSound
    bool tipUp;        // Constants::isTutorial
    bool onStage;
    // Expected afterwards.
    std::optional<bool> countdownPausedAfter;
    bool musicPlayingAfter;
};

// Leaving the stage cuts the root off from the sounds but not from the countdown: the off-stage
// pause takes it from running to paused while the music plays on, and the off-stage resume sets it
// running in silence.
const NoticeRow kRows[] = {
    {"PauseHoldsTheCountdownAndStopsTheMusic", false, DifficultLevel::NORMAL, false, true, true,
     false, true, true, false},
    {"PauseInCasualTouchesNoCountdown", false, DifficultLevel::CASUAL, std::nullopt, true, true,
     false, true, std::nullopt, false},
    {"PauseOffTheStageLeavesTheSounds", false, DifficultLevel::EXPERT, false, true, true, false,
     false, true, true},
    {"ResumePlaysTheMusicAndTheCountdown", true, DifficultLevel::NORMAL, true, false, true, false,
     true, false, true},
    {"ResumeWithMusicOffStillResumesTheCountdown", true, DifficultLevel::NORMAL, true, false, false,
     false, true, false, false},
    {"ResumeUnderATipLeavesTheCountdownPaused", true, DifficultLevel::EXPERT, true, false, true,
     true, true, true, true},
    {"ResumeInCasualTouchesNoCountdown", true, DifficultLevel::CASUAL, true, false, true, false,
     true, true, true},
    {"ResumeOffTheStagePlaysNoMusic", true, DifficultLevel::NORMAL, true, false, true, false, false,
     false, false},
};

TEST_F(GameRootTest, PauseAndResumeTable) {
    for (const NoticeRow& row : kRows) {
        SCOPED_TRACE(row.name);
        // Without this a row that has no countdown would inherit the one of the row before.
        if (Constants::timer) Constants::timer->destroy();
        Constants::timer.reset();
        Constants::difficultLevel = row.difficulty;
        if (row.countdownPaused) runCountdown(*row.countdownPaused);
        Sounds::stopSounds();
        if (row.musicPlaying) Sounds::playMusic();
        Constants::isSound = row.musicSwitch;
        Constants::isTutorial = row.tipUp;
        if (!row.onStage) stage->launcherRoot()->removeChild(main.get());
        // Taken after the row's own music has started, so a longer log later proves that the
        // notice itself made a sound call.
        const std::size_t mark = sounds->size();

        row.resume ? stage->resumeGame() : stage->pauseGame();

        // An empty expectation skips the check, as there is no timer to ask.
        if (row.countdownPausedAfter) {
            ASSERT_TRUE(Constants::timer);
            EXPECT_EQ(Constants::timer->isPause(), *row.countdownPausedAfter);
        }
        EXPECT_EQ(musicPlaying(), row.musicPlayingAfter);
        if (row.resume && row.musicPlayingAfter) {
            ASSERT_GT(sounds->size(), mark);
            EXPECT_EQ(sounds->back().plays, 99999);
            EXPECT_DOUBLE_EQ(sounds->back().volume, 0.3);
        }
        // The fixture's own pointer kept the root alive while detached, so the next row gets the
        // same one back.
        if (!row.onStage) stage->launcherRoot()->addChild(main);
    }
}

TEST_F(GameRootTest, ResumeContinuesTheMusicWhereThePauseStoppedIt) {
    harness->advance(2000);
    stage->pauseGame();
    harness->advance(5000);
    stage->resumeGame();
    ASSERT_FALSE(sounds->empty());
    EXPECT_EQ(sounds->back().what, "start");
    // Playing 2000 ms, then 5000 ms paused: a restart would log 0 and a position that ran on
    // through the pause 7000, both far outside the 40 ms allowed.
    EXPECT_NEAR(sounds->back().startMs, 2000, 40);
}

TEST_F(GameRootTest, QuitOverARunningLevelStopsItsCountdownAndReleasesTheBridge) {
    Constants::difficultLevel = DifficultLevel::NORMAL;
    runCountdown(false);
    int ticks = 0;
    Constants::timer->addEventListener("time_tick", [&](runtime::Event&) { ++ticks; });
    harness->advance(1100);
    ASSERT_EQ(ticks, 1);
    // Checked before the quit as well, so that the false afterwards shows a release and not a
    // bridge that was never listened to.
    EXPECT_TRUE(main->listensToBridge());

    harness->tap(runtime::testing::StageHarness::centreOf(*harness->find("MainApp/Main/Menu/4")));
    EXPECT_FALSE(main->parent());
    EXPECT_FALSE(main->listensToBridge());
    EXPECT_TRUE(Constants::timer->isStop());
    // At one tick in the first 1100 ms, a countdown still running would add more in these three
    // seconds.
    harness->advance(3000);
    EXPECT_EQ(ticks, 1);

    // A notice after the quit reaches nothing of the game.
    Constants::isSound = true;
    stage->resumeGame();
    EXPECT_FALSE(musicPlaying());
}

}  // namespace
}  // namespace gamestest
