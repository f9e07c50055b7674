#pragma once
// Sounds registered by name, each played on at most one channel at a time. A sound that stop
// or stop-all halted while it was sounding resumes from there at its next play (later loops
// then start at the beginning); any other play starts at the given start position. Playing a
// sound that is still sounding cuts that channel off and starts again.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"

namespace runtime {

class SoundManager {
  public:
    SoundManager() = default;
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // False, keeping the first sound, when the name is taken (or the sound is null).
    bool addSound(std::string_view name, std::shared_ptr<Sound> sound);
    void removeSound(std::string_view name);  // stops it first
    bool hasSound(std::string_view name) const;

    // An unknown name logs a warning and gives null.
    std::shared_ptr<SoundChannel> playSound(std::string_view name, double volume = 1,
                                            double startMs = 0, int loops = 0);
    void stopSound(std::string_view name);
    void stopAllSounds();

    bool isPlaying(std::string_view name) const;
    double position(std::string_view name) const;  // kept or current position; 0 unknown

  private:
    struct Entry {
        std::shared_ptr<Sound> sound;
        std::shared_ptr<SoundChannel> channel;
        std::optional<double> resumeAt;
    };
    Entry* find(std::string_view name);
    const Entry* find(std::string_view name) const;

    std::map<std::string, Entry, std::less<>> sounds_;
};

}  // namespace runtime
