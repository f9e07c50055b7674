#pragma once
// A headless stage with the player's stand-in launcher and host, a recording audio back-end,
// and helpers to tap the parts of the running game's screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SoundRecorder.h"
#include "bridge/QVGameAPI.h"
#include "bridge/QVGameAPIStatics.h"
#include "player/GameStage.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SoundMixer.h"
#include "testing/StageHarness.h"

namespace gamestest {

class GameRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness = std::make_unique<runtime::testing::StageHarness>();
        runtime::SoundMixer::useBackend(std::make_unique<SoundRecorder>(sounds));
        stage = std::make_unique<player::GameStage>(harness->stagePtr());
        ASSERT_TRUE(stage->start());
        launcherListeners = bridgeListeners();
    }
    void TearDown() override {
        stage.reset();
        runtime::SoundMixer::useBackend(std::make_unique<runtime::NullAudioBackend>());
        harness.reset();
    }

    // A new launcher and host on the same stage.
    void restart() {
        stage.reset();
        stage = std::make_unique<player::GameStage>(harness->stagePtr());
        ASSERT_TRUE(stage->start());
    }

    // Loads the game and runs the loop until its menu is up.
    void open(const std::string& game) {
        ASSERT_TRUE(stage->loadGame(game));
        harness->advance(40);
        ASSERT_TRUE(stage->gameRoot()) << game << " did not start";
    }

    std::shared_ptr<runtime::DisplayObject> find(const std::string& path) const {
        return harness->find("MainApp/Main/" + path);
    }
    // Taps the centre of a part of the game ("Menu/1"); fails when it is not there.
    void tap(const std::string& path) {
        const auto part = find(path);
        ASSERT_TRUE(part) << "no " << path;
        harness->tap(runtime::testing::StageHarness::centreOf(*part));
    }
    static std::size_t bridgeListeners() {
        return bridge::statics::getInstance()->activeListenerCount();
    }
    std::vector<SoundCall> soundCallsSince(std::size_t from) const {
        return {sounds->begin() + static_cast<std::ptrdiff_t>(from), sounds->end()};
    }

    SoundLog sounds = std::make_shared<std::vector<SoundCall>>();
    std::unique_ptr<runtime::testing::StageHarness> harness;
    std::unique_ptr<player::GameStage> stage;
    std::size_t launcherListeners = 0;
};

}  // namespace gamestest
