#pragma once
// The process's sound output: every playing channel, the back-end that makes them audible,
// and stop-all. The back-end opens on the first play: SDL2_mixer on the desktop, the null
// back-end without an audio device (one log line) or when one is set (tests). Channels are
// owner-tagged; purging an owner stops its channels.
#include <cstddef>
#include <memory>
#include <string>

#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/SoundChannel.h"

namespace runtime {

class SoundMixer {
  public:
    static void stopAll();
    static std::size_t playingCount();
    static std::string backendName();  // opens the back-end if it is not open yet
    // Replaces the back-end (stopping every channel); null: choose again on the next play.
    static void useBackend(std::unique_ptr<AudioBackend> backend);
    // Stops everything and closes the device (at exit).
    static void shutdown();

    // Used by Sound and SoundChannel.
    static std::shared_ptr<SoundChannel> play(std::shared_ptr<const Sound> sound,
                                              const SoundChannel::Plan& plan);
    static void stopVoice(std::uint64_t voice);
    static void setVoiceVolume(std::uint64_t voice, double volume);
    static void forget(const SoundChannel& channel);  // it stopped or completed
};

}  // namespace runtime
