#pragma once
// Sound through SDL2_mixer. Each sound is decoded once into a chunk kept with the sound; a
// start position plays a view of the chunk from that point.
#include <map>
#include <memory>
#include <string>

#include "runtime/audio/AudioBackend.h"
#include "runtime/time/Loop.h"

struct Mix_Chunk;

namespace runtime {

class SdlAudioBackend : public AudioBackend {
  public:
    // Null, with the reason, when there is no audio device.
    static std::unique_ptr<SdlAudioBackend> open(std::string& whyNot);
    ~SdlAudioBackend() override;

    std::string name() const override { return "sdl"; }
    std::uint64_t start(const Sound& sound, double startMs, double loopStartMs, int plays,
                        double volume) override;
    void stop(std::uint64_t voice) override;
    void setVolume(std::uint64_t voice, double volume) override;

  private:
    SdlAudioBackend() = default;
    struct Voice {
        int channel = -1;
        std::shared_ptr<Mix_Chunk> decoded;  // the whole sound
        std::shared_ptr<Mix_Chunk> first;    // the view that plays now
        std::shared_ptr<Mix_Chunk> later;    // the view the later loops play
        Loop::Handle switchAt = 0;
        double volume = 1;
    };
    std::shared_ptr<Mix_Chunk> decode(const Sound& sound);
    std::shared_ptr<Mix_Chunk> view(const std::shared_ptr<Mix_Chunk>& whole, double fromMs) const;
    bool owns(const Voice& v) const;  // the mixer channel still plays this voice
    void dropFinished();

    int frequency_ = 0;
    int frameBytes_ = 0;
    std::uint64_t next_ = 0;
    std::map<std::uint64_t, Voice> voices_;
};

}  // namespace runtime
