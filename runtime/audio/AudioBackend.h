#pragma once
// What makes sound audible. The mixer keeps positions and completion on the loop's clock;
// a back-end only starts, stops and sets the volume of voices.
#include <cstdint>
#include <string>

namespace runtime {

class Sound;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    // Plays [startMs, end) once, then [loopStartMs, end) for plays - 1 more times. Returns
    // a voice id, 0 when nothing could be started.
    virtual std::uint64_t start(const Sound& sound, double startMs, double loopStartMs, int plays,
                                double volume) = 0;
    virtual void stop(std::uint64_t voice) = 0;
    virtual void setVolume(std::uint64_t voice, double volume) = 0;
};

}  // namespace runtime
