/*
 * Checks the manager that plays sounds by registered name and remembers where a stopped one was
 * halted. Tests start a sound, advance the clock, stop it and play it again, comparing the
 * manager's position with the one of the returned channel. Stopping a sounding entry stores its
 * position for the next play, whereas an entry that has played out starts over.
 */
#include "runtime/audio/SoundManager.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "runtime/core/Log.h"

using runtime::Sound;
using runtime::SoundManager;
using runtime::SoundMixer;

namespace {

class SoundManagerTest : public audiotest::AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        manager.addSound("muza", Sound::silent(10000, "muza"));
        manager.addSound("takeitem", Sound::silent(500, "strzal"));
    }
    // The fixture object is new for each test, so remembered positions do not carry over.
    SoundManager manager;
};

TEST_F(SoundManagerTest, ANameKeepsItsFirstSound) {
    EXPECT_FALSE(manager.addSound("muza", Sound::silent(1)));
    EXPECT_FALSE(manager.addSound("other", nullptr));
    auto channel = manager.playSound("muza", 0.3, 0, 9999);
    ASSERT_TRUE(channel);
    // The length of 10000 shows that the refused 1 ms sound did not replace the first.
    EXPECT_DOUBLE_EQ(channel->sound()->length(), 10000);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.3);
}

TEST_F(SoundManagerTest, StopThenPlayResumesWhereItWasHalted) {
    manager.playSound("muza", 0.3, 0, 9999);
    advance(12500);
    // The 10000 ms sound is in its second loop: 12500 - 10000 = 2500.
    EXPECT_DOUBLE_EQ(manager.position("muza"), 2500);
    manager.stopSound("muza");
    EXPECT_FALSE(manager.isPlaying("muza"));
    advance(4000);
    EXPECT_DOUBLE_EQ(manager.position("muza"), 2500);
    auto resumed = manager.playSound("muza", 0.3, 0, 99999);
    // The remembered position takes precedence over the start of 0 passed to playSound.
    EXPECT_DOUBLE_EQ(resumed->position(), 2500);
    advance(7500);
    // After 7500 ms the resumed pass reaches 10000 and wraps to 0, not to 2500. A plain channel
    // started at an offset would return to that offset on each loop.
    EXPECT_DOUBLE_EQ(resumed->position(), 0);  // later loops start at the beginning
    advance(1000);
    EXPECT_DOUBLE_EQ(resumed->position(), 1000);
}

TEST_F(SoundManagerTest, StopAllRemembersEveryPosition) {
    manager.playSound("muza", 0.3, 0, 9999);
    manager.playSound("takeitem", 0.5);
    advance(200);
    manager.stopAllSounds();
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
    EXPECT_DOUBLE_EQ(manager.position("muza"), 200);
    EXPECT_DOUBLE_EQ(manager.position("takeitem"), 200);
    EXPECT_DOUBLE_EQ(manager.playSound("muza", 0.3, 0, 99999)->position(), 200);
}

TEST_F(SoundManagerTest, APlayedOutSoundStartsAgainFromTheStart) {
    manager.playSound("takeitem", 0.5);
    advance(600);
    EXPECT_FALSE(manager.isPlaying("takeitem"));
    manager.stopSound("takeitem");  // not sounding: nothing to remember
    EXPECT_DOUBLE_EQ(manager.playSound("takeitem", 0.5)->position(), 0);
}

// A name has at most one sounding channel here: the second play stops the first and does not
// resume at its 300 ms.
TEST_F(SoundManagerTest, PlayingASoundingSoundStartsItAfresh) {
    auto first = manager.playSound("takeitem", 0.5);
    advance(300);
    auto second = manager.playSound("takeitem", 0.5);
    EXPECT_FALSE(first->playing());
    EXPECT_TRUE(second->playing());
    EXPECT_DOUBLE_EQ(second->position(), 0);
    EXPECT_EQ(SoundMixer::playingCount(), 1u);
}

TEST_F(SoundManagerTest, RemoveStopsAndForgets) {
    manager.playSound("muza", 0.3, 0, 9999);
    manager.removeSound("muza");
    // Removing an entry that is not playing must work as well.
    manager.removeSound("takeitem");
    EXPECT_FALSE(manager.hasSound("muza"));
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
    runtime::LogCapture log;
    // Playing an unknown name gives null and a log line, and stopping one has no further effect to
    // check.
    EXPECT_EQ(manager.playSound("muza"), nullptr);
    manager.stopSound("muza");
    EXPECT_TRUE(log.contains("muza"));
    EXPECT_TRUE(manager.addSound("muza", Sound::silent(10)));  // may be registered again
}

}  // namespace
