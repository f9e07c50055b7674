/*
 * Turns file bytes into a sound of known length, and a play request into a channel. Loading runs
 * from file to bytes to header check, and a failing step ends in a silent sound, so callers can
 * play the result without a null check. Playing first brings the caller's numbers into range, then
 * hands them to the mixer as a plan.
 */
#include "runtime/audio/Sound.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "runtime/audio/SoundInfo.h"
#include "runtime/audio/SoundMixer.h"
#include "runtime/core/Log.h"

namespace runtime {

// A negative length becomes 0, which keeps the upper bound of the clamps in playFrom from falling
// below their lower one.
Sound::Sound(std::string name, std::vector<std::uint8_t> bytes, double lengthMs)
    : name_(std::move(name)), bytes_(std::move(bytes)), lengthMs_(std::max(0.0, lengthMs)) {}

std::shared_ptr<Sound> Sound::fromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("sound", "cannot read sound file " + path.string());
        return silent(0, path.filename().string());
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return fromBytes(std::move(bytes), path.filename().string());
}

std::shared_ptr<Sound> Sound::fromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    const auto info = readSoundInfo(bytes);
    if (!info) {
        logError("sound", "not a WAV or Ogg Vorbis sound: " + name);
        return silent(0, std::move(name));
    }
    return std::make_shared<Sound>(std::move(name), std::move(bytes), info->lengthMs);
}

std::shared_ptr<Sound> Sound::silent(double lengthMs, std::string name) {
    return std::make_shared<Sound>(std::move(name), std::vector<std::uint8_t>{}, lengthMs);
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) {
    return playFrom(startMs, startMs, loops, volume);
}

std::shared_ptr<SoundChannel> Sound::playFrom(double startMs, double loopStartMs, int loops,
                                              double volume) {
    const auto clampMs = [this](double ms) { return std::clamp(ms, 0.0, lengthMs_); };
    SoundChannel::Plan plan;
    // With a length of 1000, a start of 1500, loop start -20, 0 loops and volume 1.4 become 1000,
    // 0, 1 and 1.
    plan.startMs = clampMs(startMs);
    plan.loopStartMs = clampMs(loopStartMs);
    plan.plays = std::max(1, loops);
    plan.volume = std::clamp(volume, 0.0, 1.0);
    // shared_from_this throws unless a shared_ptr already owns this sound.
    return SoundMixer::play(shared_from_this(), plan);
}

}  // namespace runtime
