#include "runtime/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "AudioTestSupport.h"
#include "runtime/audio/Sound.h"
#include "runtime/core/Log.h"

using runtime::SdlAudioBackend;
using runtime::Sound;

namespace {

// SDL's dummy driver: the mixer runs, nothing is heard, no device is needed.
TEST(SdlAudioBackend, DecodesPlaysFromAPositionAndStops) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    runtime::Loop::current().useManualClock();
    runtime::Loop::current().reset();
    std::string why;
    auto backend = SdlAudioBackend::open(why);
    if (!backend) GTEST_SKIP() << "SDL audio unavailable: " << why;
    auto sound = Sound::fromBytes(audiotest::makeWav(22050, 1, 22050), "tone.wav");
    ASSERT_DOUBLE_EQ(sound->length(), 1000);
    const auto once = backend->start(*sound, 0, 0, 1, 0.5);
    const auto resumed = backend->start(*sound, 600, 0, 3, 0.3);  // switches views after 400 ms
    const auto beyond = backend->start(*sound, 5000, 5000, 1, 1);
    EXPECT_NE(once, 0u);
    EXPECT_NE(resumed, 0u);
    EXPECT_NE(beyond, 0u);
    EXPECT_TRUE(sound->backendCache());  // decoded once, kept with the sound
    runtime::Loop::current().advance(450);
    backend->setVolume(resumed, 1);
    backend->stop(resumed);
    backend->stop(resumed);  // a second stop is harmless
    backend->stop(once);

    runtime::LogCapture log;
    auto silent = Sound::silent(100);
    EXPECT_EQ(backend->start(*silent, 0, 0, 1, 1), 0u);
    backend.reset();
    runtime::Loop::current().reset();
    ::unsetenv("SDL_AUDIODRIVER");
}

// Everything written to the process's stderr while it lives.
class StderrCapture {
  public:
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() {
        restore();
        std::fclose(file_);
    }
    std::string text() {
        restore();
        std::string out;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) out += static_cast<char>(c);
        return out;
    }

  private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_ = -1;
};

// Through ALSA on a machine without a sound card the search fails quietly: the reason comes
// back for the one line the mixer logs, and nothing of ALSA's reaches stderr.
TEST(SdlAudioBackend, NoSoundDeviceFailsWithoutALSAsErrorLines) {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::string why;
    std::string written;
    {
        StderrCapture capture;
        auto backend = SdlAudioBackend::open(why);
        if (!backend) {
            EXPECT_FALSE(why.empty());
        }
        backend.reset();  // a machine with a sound card: it opened and closes again
        written = capture.text();
    }
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
}

}  // namespace
