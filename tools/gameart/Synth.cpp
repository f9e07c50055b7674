/*
 * Turns short note tables into 16-bit mono samples and writes them as WAV files. A tune goes from
 * musicOf to renderTune, which adds melody and bass into one buffer of doubles; a chime goes from
 * chimeRootOf to renderChime in the same way. Both end in toPcm, which scales the finished mix by
 * its peak, so note levels count only relative to one another. writeWav puts a header before the
 * samples, and no state is kept between calls.
 */
#include "gameart/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace gameart {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Equal temperament from note 69 at 440 Hz: 81 gives 880 and 57 gives 220.
double frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Adds one note with a short attack and an exponential fall; it ends silent.
void addNote(std::vector<double>& out, std::size_t start, std::size_t length, int midi,
             double level, double brightness) {
    // A rest adds nothing; its time still passes, because addLine moves on by its beats.
    if (midi <= 0) return;
    const double f = frequency(midi);
    // 160 samples, or 10 ms: the length of the ramp at both ends of a note, which keeps it from
    // clicking.
    const std::size_t attack = kSampleRate / 100;
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double rise = i < attack ? static_cast<double>(i) / attack : 1.0;
        // Falls to e^-3, about 0.05, by the note's end whatever its length; tail takes the rest
        // down to silence.
        const double fall = std::exp(-3.0 * static_cast<double>(i) / length);
        const double tail = std::min(1.0, static_cast<double>(length - i) / attack);
        const double wave =
            std::sin(2 * kPi * f * t) +
            brightness * (0.5 * std::sin(4 * kPi * f * t) + 0.25 * std::sin(6 * kPi * f * t));
        // Added, not assigned, so that melody, bass and overlapping chime notes sound together.
        out[start + i] += level * rise * fall * tail * wave;
    }
}

void addLine(std::vector<double>& out, const std::vector<Note>& line, double bpm, double level,
             double brightness) {
    const double samplesPerBeat = kSampleRate * 60.0 / bpm;
    // Kept as a double so that fractions of a sample don't add up to drift: at 132 bpm a beat is
    // 7272.7 samples.
    double at = 0;
    for (const Note& n : line) {
        const auto len = static_cast<std::size_t>(n.beats * samplesPerBeat);
        addNote(out, static_cast<std::size_t>(at), len, n.midi, level, brightness);
        at += n.beats * samplesPerBeat;
    }
}

double beatsOf(const std::vector<Note>& line) {
    double b = 0;
    for (const Note& n : line) b += n.beats;
    return b;
}

std::vector<std::int16_t> toPcm(const std::vector<double>& mix) {
    // Starts just above zero so that a silent mix is not divided by zero.
    double peak = 1e-9;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(mix[i] / peak * 0.8 * 32767));
    return pcm;
}

// Lowest byte first, as WAV requires, whatever the byte order of the machine.
void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

}  // namespace

// In each tune melody and bass both add up to 12 beats, so the two lines end together when the
// loop comes round; keep the sums equal when changing notes.
Tune musicOf(const std::string& game) {
    if (game == "tarrowind")  // a lilting sea air in D dorian
        return {132,
                {{62, 1},
                 {65, 0.5},
                 {69, 1},
                 {67, 0.5},
                 {65, 1},
                 {64, 0.5},
                 {62, 1.5},
                 {60, 1},
                 {62, 0.5},
                 {65, 1},
                 {64, 0.5},
                 {62, 1.5},
                 {0, 1.5}},
                {{38, 3}, {36, 3}, {38, 3}, {33, 3}},
                0.3};
    if (game == "ossenby")  // a bouncy village tune in C major
        return {150,
                {{72, 0.5},
                 {76, 0.5},
                 {79, 0.5},
                 {76, 0.5},
                 {77, 0.5},
                 {74, 0.5},
                 {71, 1},
                 {72, 0.5},
                 {74, 0.5},
                 {76, 0.5},
                 {72, 0.5},
                 {74, 1},
                 {67, 1},
                 {72, 0.5},
                 {76, 0.5},
                 {79, 0.5},
                 {81, 0.5},
                 {79, 1},
                 {72, 1}},
                {{48, 1},
                 {55, 1},
                 {48, 1},
                 {55, 1},
                 {43, 1},
                 {50, 1},
                 {43, 1},
                 {50, 1},
                 {48, 1},
                 {55, 1},
                 {48, 1},
                 {48, 1}},
                0.6};
    // Velmora: a slow minor ballad
    return {96,
            {{69, 1},
             {72, 1},
             {76, 1.5},
             {74, 0.5},
             {72, 1},
             {71, 1},
             {69, 2},
             {67, 1},
             {69, 1},
             {72, 1},
             {71, 1}},
            {{45, 4}, {41, 4}, {43, 4}},
            0.2};
}

int chimeRootOf(const std::string& game) {
    if (game == "tarrowind") return 79;
    if (game == "ossenby") return 84;
    return 81;
}

std::vector<std::int16_t> renderTune(const Tune& tune) {
    const double beats = std::max(beatsOf(tune.melody), beatsOf(tune.bass));
    std::vector<double> mix(static_cast<std::size_t>(beats * kSampleRate * 60.0 / tune.bpm), 0.0);
    addLine(mix, tune.melody, tune.bpm, 0.6, tune.brightness);
    addLine(mix, tune.bass, tune.bpm, 0.45, 0.1);
    return toPcm(mix);
}

std::vector<std::int16_t> renderChime(int rootMidi) {
    std::vector<double> mix(kSampleRate / 4, 0.0);  // 0.25 s
    addNote(mix, 0, kSampleRate / 10, rootMidi, 0.7, 0.4);
    // Starts at sample 1000, while the first note still has 600 to go, and ends with the buffer at
    // 4000; 7 semitones up is a fifth.
    addNote(mix, kSampleRate / 16, kSampleRate / 4 - kSampleRate / 16, rootMidi + 7, 0.8, 0.4);
    return toPcm(mix);
}

bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 36 header bytes and the samples.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return static_cast<bool>(out);
}

}  // namespace gameart
