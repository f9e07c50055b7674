/*
 * Works out a sound's length from its container alone, without decoding samples. WAV is tried
 * first, by walking its chunks; Ogg Vorbis takes the format from the first page and the length
 * from the last usable one. Offsets are checked against the buffer before the fixed-size fields
 * are read, because the reader of numbers does no checking itself.
 */
#include "runtime/audio/SoundInfo.h"

#include <algorithm>
#include <cstring>

namespace runtime {
namespace {

// The caller must make sure that at + size lies within b. Bytes are taken from the highest down:
// 44 AC 00 00 gives 0xAC44, which is 44100.
std::uint64_t readLE(std::span<const std::uint8_t> b, std::size_t at, int size) {
    std::uint64_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

bool tagAt(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

std::optional<SoundInfo> readWav(std::span<const std::uint8_t> b) {
    if (!tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return std::nullopt;
    std::uint64_t byteRate = 0;
    SoundInfo info{"wav"};
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint64_t size = readLE(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (tagAt(b, at, "fmt ") && size >= 16 && body + 16 <= b.size()) {
            info.channels = static_cast<int>(readLE(b, body + 2, 2));
            info.sampleRate = static_cast<int>(readLE(b, body + 4, 4));
            byteRate = readLE(b, body + 8, 4);
        } else if (tagAt(b, at, "data")) {
            // The length needs the byte rate, so a data chunk that comes before a usable "fmt "
            // chunk makes the file unreadable.
            if (byteRate == 0) return std::nullopt;
            // A stream cut short (or a size of 0xFFFFFFFF while recording) counts what is there.
            const std::uint64_t present = std::min<std::uint64_t>(size, b.size() - body);
            // 88200 bytes at 176400 bytes per second give 500 ms.
            info.lengthMs = static_cast<double>(present) * 1000.0 / static_cast<double>(byteRate);
            return info;
        }
        // Chunks are padded to an even size: a body at 20 with 5 bytes puts the next chunk at 26.
        at = body + static_cast<std::size_t>(size) + (size & 1);
    }
    return std::nullopt;
}

std::optional<SoundInfo> readOggVorbis(std::span<const std::uint8_t> b) {
    if (!tagAt(b, 0, "OggS") || b.size() < 27) return std::nullopt;
    // First page: one packet, the Vorbis identification header.
    const std::size_t segments = b[26];
    // The page header is 27 bytes, followed by one length byte per segment; the packet starts
    // after both.
    const std::size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || !tagAt(b, packet + 1, "vorbis")) {
        return std::nullopt;
    }
    SoundInfo info{"ogg"};
    info.channels = b[packet + 11];
    info.sampleRate = static_cast<int>(readLE(b, packet + 12, 4));
    if (info.sampleRate <= 0) return std::nullopt;
    // The last page's granule position is the stream's length in samples.
    for (std::size_t at = b.size() >= 27 ? b.size() - 27 : 0; at > 0; --at) {
        // The search runs backwards from 27 bytes before the end, so the granule read below stays
        // inside the buffer.
        if (tagAt(b, at, "OggS")) {
            const std::uint64_t granule = readLE(b, at + 6, 8);
            // All ones means that no packet ends on this page, so an earlier page has to give the
            // length. A granule of 96000 at 48000 Hz is 2000 ms.
            if (granule != ~std::uint64_t{0}) {
                info.lengthMs = static_cast<double>(granule) * 1000.0 / info.sampleRate;
                return info;
            }
        }
    }
    // Still a recognised stream, but its length stays 0.
    return info;
}

}  // namespace

std::optional<SoundInfo> readSoundInfo(std::span<const std::uint8_t> bytes) {
    if (auto wav = readWav(bytes)) return wav;
    return readOggVorbis(bytes);
}

}  // namespace runtime
