#pragma once
// A sound: the bytes of a WAV or Ogg Vorbis file and its length. Playing gives a channel.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace runtime {

class SoundChannel;

class Sound : public std::enable_shared_from_this<Sound> {
  public:
    // Never null: an unreadable or unknown file logs an error and gives a silent sound of
    // length 0, whose channels complete at once.
    static std::shared_ptr<Sound> fromFile(const std::filesystem::path& path);
    static std::shared_ptr<Sound> fromBytes(std::vector<std::uint8_t> bytes, std::string name);
    // A sound of the given length without samples (tests, placeholders).
    static std::shared_ptr<Sound> silent(double lengthMs, std::string name = "silent");

    const std::string& name() const { return name_; }
    double length() const { return lengthMs_; }  // milliseconds
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // Plays from startMs; every later loop starts at startMs again. loops: how many times
    // the sound plays (0 and 1 both play once). volume from 0 to 1.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1);
    // Plays from startMs to the end once, then from loopStartMs for the remaining loops.
    std::shared_ptr<SoundChannel> playFrom(double startMs, double loopStartMs, int loops,
                                           double volume);

    // Decoded data that an audio back-end keeps with the sound.
    std::shared_ptr<void>& backendCache() const { return cache_; }

    Sound(std::string name, std::vector<std::uint8_t> bytes, double lengthMs);

  private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    double lengthMs_ = 0;
    mutable std::shared_ptr<void> cache_;
};

}  // namespace runtime
