/*
 * Checks how a playing channel derives its position, completion, volume and owner while the test
 * moves the manual clock. Silent sounds of known length are played, the clock is advanced, and the
 * channel and the mixer's count of playing channels are compared with the expected state. The
 * mixer is reached through static calls, so a test that swaps the back-end has to put a null one
 * back. The last tests load sounds from files and bytes, including unreadable ones.
 */
#include "runtime/audio/SoundChannel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"
#include "runtime/audio/Sound.h"
#include "runtime/core/Log.h"
#include "runtime/core/Owner.h"

using runtime::Sound;
using runtime::SoundChannel;
using runtime::SoundMixer;

namespace {

class SoundChannelTest : public audiotest::AudioTest {};

// Loop counts 0 and 1 both play the sound once. Each loop begins again at the start offset, not at
// 0: starting at 300 with 3 loops, a pass lasts 700 ms, so at 800 ms the position is 300 + 100 =
// 400 and the end comes at 3 * 700 = 2100 ms. Once ended, the position rests at the full length,
// and a start beyond the end is cut to it.
TEST_F(SoundChannelTest, PositionFollowsTheClockAcrossLoops) {
    struct Case {
        double startMs;
        int loops;
        double at;  // ms after play
        double position;
        bool playing;
    };
    // A 1000 ms sound.
    const Case cases[] = {
        {0, 0, 0, 0, true},          {0, 0, 250, 250, true},    {0, 0, 1000, 1000, false},
        {0, 1, 999, 999, true},      {0, 1, 1001, 1000, false}, {0, 3, 1250, 250, true},
        {0, 3, 2999, 999, true},     {0, 3, 3000, 1000, false}, {300, 0, 500, 800, true},
        {300, 0, 700, 1000, false},  {300, 3, 800, 400, true},  {300, 3, 2099, 999, true},
        {300, 3, 2100, 1000, false}, {5000, 2, 0, 1000, false},
    };
    for (const auto& c : cases) {
        // The reset keeps time and channels of the previous row from reaching into this one.
        runtime::Loop::current().reset();
        auto channel = Sound::silent(1000)->play(c.startMs, c.loops, 1);
        if (c.at > 0) advance(c.at);
        EXPECT_DOUBLE_EQ(channel->position(), c.position)
            << "start " << c.startMs << " loops " << c.loops << " at " << c.at;
        // Rows at 0 ms check the position alone, as the loop has not advanced yet.
        if (c.at > 0) {
            EXPECT_EQ(channel->playing(), c.playing) << "at " << c.at;
        }
    }
}

TEST_F(SoundChannelTest, CompletesOnceAtTheEndOfTheLastLoop) {
    // Two passes from 100 to 400 last 300 ms each, so completion is due at exactly 600 ms.
    auto channel = Sound::silent(400)->play(100, 2, 0.5);
    int completions = 0;
    double completedAt = -1;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](runtime::Event&) {
        ++completions;
        completedAt = runtime::Loop::current().msSinceStart();
    });
    advance(599);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(SoundMixer::playingCount(), 1u);
    advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(completedAt, 600);
    EXPECT_DOUBLE_EQ(channel->position(), 400);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
    // A long stretch after the end shows that the completion event does not come a second time.
    advance(5000);
    EXPECT_EQ(completions, 1);
}

// The inner block drops the caller's only reference, yet the channel and its listener must live
// until the sound has ended.
TEST_F(SoundChannelTest, PlaysOnWhenTheCallerDropsTheChannel) {
    int completions = 0;
    {
        auto channel = Sound::silent(100)->play();
        channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                                  [&](runtime::Event&) { ++completions; });
    }
    EXPECT_EQ(SoundMixer::playingCount(), 1u);
    advance(100);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundChannelTest, StopKeepsThePositionAndNeverCompletes) {
    auto sound = Sound::silent(1000);
    auto a = sound->play(0, 9999, 0.3);
    auto b = sound->play();
    int completions = 0;
    for (auto* c : {a.get(), b.get()}) {
        c->addEventListener(SoundChannel::SOUND_COMPLETE, [&](runtime::Event&) { ++completions; });
    }
    // Looping channel a is in its second pass at 1700 - 1000 = 700 ms, while b, played once, has
    // already completed.
    advance(1700);
    a->stop();
    EXPECT_FALSE(a->playing());
    EXPECT_DOUBLE_EQ(a->position(), 700);
    EXPECT_EQ(completions, 1);  // b ended at 1000
    auto c = sound->play(0, 5);
    auto d = sound->play(0, 5);
    advance(250);
    SoundMixer::stopAll();
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
    EXPECT_DOUBLE_EQ(c->position(), 250);
    EXPECT_DOUBLE_EQ(d->position(), 250);
    // Time passing after a stop must neither move the frozen position nor raise the event for a.
    advance(10000);
    EXPECT_DOUBLE_EQ(a->position(), 700);
    EXPECT_EQ(completions, 1);
}

// Volumes are held within 0 to 1, both when play is called and when they are set later: 3 becomes
// 1 and -0.5 becomes 0.
TEST_F(SoundChannelTest, VolumeIsClamped) {
    auto channel = Sound::silent(100)->play(0, 0, 3);
    EXPECT_DOUBLE_EQ(channel->volume(), 1);
    channel->setVolume(-0.5);
    EXPECT_DOUBLE_EQ(channel->volume(), 0);
    channel->setVolume(0.25);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.25);
}

TEST_F(SoundChannelTest, PurgingAnOwnerStopsOnlyItsChannels) {
    const runtime::OwnerId module = runtime::newOwnerId();
    auto sound = Sound::silent(1000);
    std::shared_ptr<SoundChannel> own;
    {
        // A channel takes the owner that is current when play is called, which is how the later
        // purge finds it.
        runtime::OwnerScope scope(module);
        own = sound->play(0, 10);
    }
    auto host = sound->play(0, 10);
    EXPECT_EQ(own->owner(), module);
    advance(300);
    runtime::purgeOwner(module);
    EXPECT_FALSE(own->playing());
    EXPECT_DOUBLE_EQ(own->position(), 300);
    EXPECT_TRUE(host->playing());
    advance(100);
    EXPECT_DOUBLE_EQ(host->position(), 400);
}

TEST_F(SoundChannelTest, CompletionListenersRunUnderTheChannelsOwner) {
    const runtime::OwnerId module = runtime::newOwnerId();
    runtime::OwnerId seen = runtime::kHostOwner;
    {
        runtime::OwnerScope scope(module);
        auto channel = Sound::silent(50)->play();
        channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                                  [&](runtime::Event&) { seen = runtime::currentOwner(); });
    }
    // The clock is advanced outside the module's scope, so the channel itself has to bring its
    // owner back around the listener.
    advance(50);
    EXPECT_EQ(seen, module);
}

// Without an audio device the mixer falls back to silence with one log line; no test
// variable in the environment changes that choice.
TEST_F(SoundChannelTest, WithoutAnAudioDeviceTheNullBackendIsChosenWithOneLogLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::setenv("QV_TEST", "0", 1);
    runtime::LogCapture log;
    // Null removes the fixture's back-end and leaves the choice to the mixer. The log capture must
    // already be in place, and the second play must not repeat the line.
    SoundMixer::useBackend(nullptr);
    auto sound = Sound::silent(100);
    sound->play();
    sound->play();
    EXPECT_EQ(SoundMixer::backendName(), "null");
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.tag == "audio" ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.contains("no audio device"));
    ::unsetenv("QV_TEST");
    ::unsetenv("SDL_AUDIODRIVER");
    SoundMixer::useBackend(std::make_unique<runtime::NullAudioBackend>());
}

TEST_F(SoundChannelTest, AFileIsReadWithItsLength) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("qv-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-muza.wav");
    {
        const auto wav = audiotest::makeWav(8000, 1, 16000);  // 2 s
        // The block closes the stream, so the bytes are on disk before the sound is read.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()),
                  static_cast<std::streamsize>(wav.size()));
    }
    const auto sound = Sound::fromFile(path);
    // The file is gone before the checks, so name and length must come from what the sound holds.
    std::filesystem::remove(path);
    EXPECT_EQ(sound->name(), path.filename().string());
    EXPECT_DOUBLE_EQ(sound->length(), 2000);
}

TEST_F(SoundChannelTest, UnreadableFilesGiveSilentSoundsThatCompleteAtOnce) {
    runtime::LogCapture log;
    auto missing = Sound::fromFile("/nonexistent/folder/muza.wav");
    auto garbage = Sound::fromBytes({1, 2, 3, 4}, "garbage.ogg");
    EXPECT_TRUE(log.contains("muza.wav"));
    EXPECT_TRUE(log.contains("garbage.ogg"));
    for (const auto& s : {missing, garbage}) {
        ASSERT_TRUE(s);
        EXPECT_DOUBLE_EQ(s->length(), 0);
        bool done = false;
        auto c = s->play(0, 3);
        // The listener is added after play returns, so even a sound of zero length must complete
        // from the loop and not inside play. Three loops of nothing must also come to an end.
        c->addEventListener(SoundChannel::SOUND_COMPLETE, [&](runtime::Event&) { done = true; });
        advance(0);
        advance(1);
        EXPECT_TRUE(done);
    }
}

}  // namespace
