#pragma once
// Reads what a sound file's headers say: format and length, for WAV (PCM) and Ogg Vorbis.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace runtime {

struct SoundInfo {
    std::string format;  // "wav" or "ogg"
    int sampleRate = 0;
    int channels = 0;
    double lengthMs = 0;
};

// None when the bytes are neither a readable WAV nor an Ogg Vorbis stream.
std::optional<SoundInfo> readSoundInfo(std::span<const std::uint8_t> bytes);

}  // namespace runtime
