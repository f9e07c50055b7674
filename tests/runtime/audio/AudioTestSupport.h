/*
 * Gives the sound tests a fixture that puts the current loop on a manual clock, resets it and
 * installs a silent back-end before each test, together with a builder for WAV files in memory. A
 * test moves time by calling advance, so positions and completions can be checked to the exact
 * millisecond.
 */
#pragma once
// Sound tests run on the manual clock with the null back-end.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SoundMixer.h"
#include "runtime/time/Loop.h"

namespace audiotest {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime::Loop::current().useManualClock();
        runtime::Loop::current().reset();
        runtime::SoundMixer::useBackend(std::make_unique<runtime::NullAudioBackend>());
    }
    void TearDown() override { runtime::Loop::current().reset(); }
    static void advance(double ms) { runtime::Loop::current().advance(ms); }
};

// A PCM WAV file: 16-bit samples of silence.
inline std::vector<std::uint8_t> makeWav(int sampleRate, int channels, int frames) {
    // Each 16-bit sample takes 2 bytes per channel, so 22050 mono frames give 44100 data bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    auto le = [&](std::uint32_t v, int n) {
        // RIFF fields are little-endian, so the lowest byte goes out first.
        for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8, plus the
    // samples.
    le(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    le(16, 4);
    le(1, 2);  // PCM
    le(static_cast<std::uint32_t>(channels), 2);
    le(static_cast<std::uint32_t>(sampleRate), 4);
    le(static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
    le(static_cast<std::uint32_t>(channels * 2), 2);
    le(16, 2);
    tag("data");
    le(dataBytes, 4);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

}  // namespace audiotest
