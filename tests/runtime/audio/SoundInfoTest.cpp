/*
 * Checks that a sound's format and length can be read from its bytes alone, with no back-end or
 * clock involved. Small helpers assemble Ogg pages by hand, WAV input comes from the shared
 * builder, and both go to readSoundInfo, which gives an empty result for input it cannot
 * recognise.
 */
#include "runtime/audio/SoundInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "AudioTestSupport.h"

using runtime::readSoundInfo;

namespace {

void put(std::vector<std::uint8_t>& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
}
void putLE(std::vector<std::uint8_t>& b, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// An Ogg page header (no CRC check is made when reading lengths).
void oggPage(std::vector<std::uint8_t>& b, std::uint64_t granule,
             const std::vector<std::uint8_t>& body) {
    put(b, "OggS");
    b.push_back(0);
    b.push_back(0);
    putLE(b, granule, 8);
    putLE(b, 1, 4);  // serial
    putLE(b, 0, 4);  // sequence
    putLE(b, 0, 4);  // crc
    b.push_back(1);  // one segment
    // A single length byte describes the segment, so bodies must stay below 255 bytes; those built
    // here have 30 and 40.
    b.push_back(static_cast<std::uint8_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}

// The length follows from the last page's granule position, a count of samples: 96000 / 48000 Hz
// gives 2000 ms. The middle page carries half of that, so a reader that stopped there would report
// 1000 ms.
std::vector<std::uint8_t> makeOgg(int rate, std::uint64_t samples) {
    std::vector<std::uint8_t> ident{1};
    put(ident, "vorbis");
    putLE(ident, 0, 4);  // version
    ident.push_back(2);  // channels
    putLE(ident, static_cast<std::uint64_t>(rate), 4);
    // A Vorbis identification header is 30 bytes long; the fields not set above stay zero.
    ident.resize(30, 0);
    std::vector<std::uint8_t> b;
    oggPage(b, 0, ident);
    oggPage(b, samples / 2, std::vector<std::uint8_t>(40, 7));
    oggPage(b, samples, std::vector<std::uint8_t>(40, 7));
    return b;
}

TEST(SoundInfo, LengthFromHeaders) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string format;
        double lengthMs;
    };
    auto cut = audiotest::makeWav(8000, 1, 800);
    // The header still announces 1600 data bytes, but 800 remain. That is 400 frames at 8000 Hz,
    // so the length must be 50 ms and not 100.
    cut.erase(cut.end() - 800, cut.end());  // half the samples missing
    const Case cases[] = {
        {"mono 8 kHz", audiotest::makeWav(8000, 1, 800), "wav", 100},
        {"stereo 44.1 kHz", audiotest::makeWav(44100, 2, 22050), "wav", 500},
        {"truncated data", cut, "wav", 50},
        {"ogg vorbis", makeOgg(48000, 96000), "ogg", 2000},
    };
    for (const auto& c : cases) {
        const auto info = readSoundInfo(c.bytes);
        ASSERT_TRUE(info) << c.what;
        EXPECT_EQ(info->format, c.format) << c.what;
        EXPECT_NEAR(info->lengthMs, c.lengthMs, 1e-6) << c.what;
    }
}

TEST(SoundInfo, RejectsWhatIsNoSound) {
    std::vector<std::uint8_t> riffOnly;
    put(riffOnly, "RIFF");
    putLE(riffOnly, 4, 4);
    put(riffOnly, "WAVE");
    std::vector<std::uint8_t> text;
    put(text, "hello, this is not a sound file at all");
    auto noFmt = audiotest::makeWav(8000, 1, 10);
    // Offset 12 is the first letter of the "fmt " tag, right after the 12-byte RIFF header.
    noFmt[12] = 'x';  // the fmt chunk renamed: a data chunk without a format
    for (const auto& bytes : {riffOnly, text, noFmt, std::vector<std::uint8_t>{}}) {
        EXPECT_FALSE(readSoundInfo(bytes));
    }
}

}  // namespace
