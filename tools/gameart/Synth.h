#pragma once
// Small synthesised sounds written as 16-bit mono WAV files: each game's music loop and its
// item-found chime.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gameart {

inline constexpr int kSampleRate = 16000;

// A melody line: MIDI note numbers (0 is a rest) and lengths in beats.
struct Note {
    int midi;
    double beats;
};

struct Tune {
    double bpm;
    std::vector<Note> melody;
    std::vector<Note> bass;
    double brightness;  // share of the second and third harmonics, 0 to 1
};

// "velmora", "tarrowind" or "ossenby" (an unknown name gets the first).
Tune musicOf(const std::string& game);
int chimeRootOf(const std::string& game);

std::vector<std::int16_t> renderTune(const Tune& tune);
std::vector<std::int16_t> renderChime(int rootMidi);

bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples);

}  // namespace gameart
