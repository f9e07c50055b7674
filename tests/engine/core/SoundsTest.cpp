/*
 * Drives the music and the item-taking effect through their life: added, played, stopped, resumed
 * and removed. Sounds keeps one static controller, and the null audio backend with the manual
 * clock makes positions follow advance() exactly, without real audio or waiting.
 * addSoundsToLibrary has to come first, since the play calls return null without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Sounds.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SoundMixer.h"
#include "runtime/core/Log.h"

namespace engine::test {
namespace {

class SoundsTest : public EngineTest {
  protected:
    // The symbols requested from the sound source, in order of request.
    std::vector<std::string> asked;
    void SetUp() override {
        EngineTest::SetUp();
        runtime::SoundMixer::useBackend(std::make_unique<runtime::NullAudioBackend>());
        // Supplies silent sounds of known length: 60 seconds for the music, so that it does not
        // end within a test, and 400 ms for anything else.
        Sounds::setSoundSource([this](std::string_view symbol) {
            asked.emplace_back(symbol);
            return runtime::Sound::silent(symbol == "muza" ? 60000 : 400, std::string(symbol));
        });
    }
    void TearDown() override {
        // The sounds go first, while the manual clock is still in place; the base TearDown then
        // resets the loop.
        Sounds::reset();
        runtime::SoundMixer::stopAll();
        EngineTest::TearDown();
    }
    static double musicAt() { return Sounds::_sound->position(Sounds::MUSIC); }
};

TEST_F(SoundsTest, ControllerStartsTheMusicAtOnce) {
    Sounds::addSoundsToLibrary();
    ASSERT_TRUE(Sounds::_sound);
    // The effect is loaded from the symbol strzal but registered as takeitem, so the two names are
    // not interchangeable.
    EXPECT_EQ(asked, (std::vector<std::string>{"muza", "strzal"}));
    EXPECT_TRUE(Sounds::_sound->isPlaying("muza"));
    EXPECT_FALSE(Sounds::_sound->isPlaying("takeitem"));
    EXPECT_TRUE(Sounds::_sound->hasSound("takeitem"));
    advance(1500);
    EXPECT_NEAR(musicAt(), 1500, 1);
}

// The 4000 ms that pass while the music is stopped do not count. It halts at 2500, resumes there
// and stands at 3000 after another 500 ms.
TEST_F(SoundsTest, StopKeepsThePositionAndTheNextPlayResumesThere) {
    Sounds::addSoundsToLibrary();
    advance(2500);
    Sounds::_sound->stopSound(Sounds::MUSIC);  // the music switch turned off
    advance(4000);
    EXPECT_FALSE(Sounds::_sound->isPlaying("muza"));
    EXPECT_NEAR(musicAt(), 2500, 1);
    const auto channel = Sounds::playMusic();  // switched on again
    ASSERT_TRUE(channel);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.3);
    EXPECT_NEAR(musicAt(), 2500, 1);
    advance(500);
    EXPECT_NEAR(musicAt(), 3000, 1);
}

// The music had run 1000 and then 100 ms before the stop, so it resumes at 1100 whatever the
// length of the pause.
TEST_F(SoundsTest, PauseStopsEverythingAndResumePlaysTheMusicOn) {
    Sounds::addSoundsToLibrary();
    advance(1000);
    Sounds::playTakeItem();
    advance(100);
    Sounds::stopSounds();
    EXPECT_FALSE(Sounds::_sound->isPlaying("muza"));
    EXPECT_FALSE(Sounds::_sound->isPlaying("takeitem"));
    advance(3000);
    Sounds::playMusic(Sounds::MUSIC_RESUME_LOOPS);
    EXPECT_NEAR(musicAt(), 1100, 1);
    EXPECT_FALSE(Sounds::_sound->isPlaying("takeitem"));  // the effect is not resumed
}

TEST_F(SoundsTest, TakeEffectPlaysOnceAtHalfVolume) {
    Sounds::addSoundsToLibrary();
    const auto channel = Sounds::playTakeItem();
    ASSERT_TRUE(channel);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.5);
    // 450 ms is just past the effect's 400 ms, so it has ended by itself and left no position to
    // resume from.
    advance(450);
    EXPECT_FALSE(Sounds::_sound->isPlaying("takeitem"));
    EXPECT_TRUE(Sounds::_sound->isPlaying("muza"));
    // A sound that played to its end starts again from the beginning.
    ASSERT_TRUE(Sounds::playTakeItem());
    advance(100);
    EXPECT_NEAR(Sounds::_sound->position(Sounds::TAKE_ITEM), 100, 1);
}

// stopSounds alone would keep the position at 2000. Removing the sounds discards it, so the new
// controller's music begins at 0.
TEST_F(SoundsTest, QuitRemovesBothAndANewControllerStartsAfresh) {
    Sounds::addSoundsToLibrary();
    advance(2000);
    Sounds::stopSounds();
    Sounds::removeSounds();
    EXPECT_FALSE(Sounds::_sound->hasSound("muza"));
    EXPECT_FALSE(Sounds::_sound->hasSound("takeitem"));
    Sounds::addSoundsToLibrary();
    EXPECT_TRUE(Sounds::_sound->isPlaying("muza"));
    EXPECT_NEAR(musicAt(), 0, 1);
}

// A missing symbol still gets its entry under the usual name, so playing it and running the clock
// on must work without special handling by the caller.
TEST_F(SoundsTest, SymbolsTheLibraryLacksAreLoggedAndSilent) {
    Sounds::setSoundSource({});  // the running module's art library, which has no sounds
    runtime::LogCapture log;
    Sounds::addSoundsToLibrary();
    EXPECT_TRUE(Sounds::_sound->hasSound("muza"));
    EXPECT_TRUE(Sounds::_sound->hasSound("takeitem"));
    EXPECT_TRUE(log.contains("strzal"));
    Sounds::playTakeItem();
    advance(100);
}

// Nothing has been added yet, so stopping and removing must cope with absent sounds, and callers
// of the play functions have to expect a null channel.
TEST_F(SoundsTest, CallsWithoutSoundsDoNothing) {
    Sounds::stopSounds();
    Sounds::removeSounds();
    EXPECT_EQ(Sounds::playMusic(), nullptr);
    EXPECT_EQ(Sounds::playTakeItem(), nullptr);
}

}  // namespace
}  // namespace engine::test
