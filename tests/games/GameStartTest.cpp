// What each game's start sets up, by variant: the save name, the record in memory, the music.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SoundRecorder.h"
#include "engine/GameMain.h"
#include "engine/core/EngineState.h"
#include "engine/core/Sounds.h"
#include "engine/flow/BaseController.h"
#include "engine/save/SaveData.h"
#include "player/GameStage.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SoundMixer.h"
#include "testing/StageHarness.h"
#include "testing/engine/Games.h"
#include "velmora/FrontScreens.h"

namespace gamestest {
namespace {

// Builds the engine's root directly in the test, with no game module loaded, and checks what
// adding it to the launcher's root sets up. One controller type, with Velmora's front screens,
// serves all rows, so the differences come from the variant given to resetEngineState. The save
// name, the current controller and the sound back-end are shared by the whole process, so each row
// sets the back-end and the variant before the root exists and puts both back at the end.
struct AnyGameController : engine::BaseController {
    AnyGameController() : engine::BaseController(velmora::frontScreens()) {}
};

struct StartRow {
    engine::testing::Game variant;
    const char* saveName;
    // Whether the controller already holds a gameInfo once the root is on the stage.
    bool recordAtStart;
};

TEST(GameStart, EachVariantNamesItsSaveAndKeepsItsRecordAsItsGameDoes) {
    const StartRow rows[] = {
        {engine::testing::Game::Velmora, "Velmora", true},
        {engine::testing::Game::Tarrowind, "Tarrowind", false},
        {engine::testing::Game::Ossenby, "Ossenby", false},
    };
    for (const StartRow& row : rows) {
        SCOPED_TRACE(row.saveName);
        runtime::testing::StageHarness harness;
        auto log = std::make_shared<std::vector<SoundCall>>();
        runtime::SoundMixer::useBackend(std::make_unique<SoundRecorder>(log));
        engine::resetEngineState(engine::testing::variantOf(row.variant));
        // Gives a minute of silence under the symbol's own name, so the music's start can be
        // logged without real sound data.
        engine::Sounds::setSoundSource([](std::string_view symbol) {
            return runtime::Sound::silent(60000, std::string(symbol));
        });
        {
            player::GameStage stage(harness.stagePtr());
            ASSERT_TRUE(stage.start());
            auto main = std::make_shared<engine::GameRoot<AnyGameController>>();
            // Constructing the root must not name the save yet; joining the stage does, as the
            // check after addChild shows.
            EXPECT_TRUE(engine::SaveData::gameName.empty());
            stage.launcherRoot()->addChild(main);
            EXPECT_EQ(engine::SaveData::gameName, row.saveName);
            ASSERT_TRUE(main->controller());
            EXPECT_EQ(engine::BaseController::instance(), main->controller().get());
            EXPECT_EQ(static_cast<bool>(main->controller()->gameInfo), row.recordAtStart);
            EXPECT_TRUE(main->controller()->menu());
            EXPECT_EQ(stage.host().gameStates, std::vector<std::string>{"main_menu"});
            ASSERT_FALSE(log->empty());
            EXPECT_EQ(log->back().what, "start");
            EXPECT_EQ(log->back().plays, 9999);
            // Takes the root away while the launcher's stage is still alive, before the engine's
            // state is reset below.
            main->parent()->removeChild(main.get());
        }
        engine::resetEngineState(engine::testing::variantOf(engine::testing::Game::Velmora));
        runtime::SoundMixer::useBackend(std::make_unique<runtime::NullAudioBackend>());
    }
}

}  // namespace
}  // namespace gamestest
