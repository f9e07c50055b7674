#pragma once
// Plays nothing; the mixer keeps positions on the loop's clock all the same.
#include "runtime/audio/AudioBackend.h"

namespace runtime {

class NullAudioBackend : public AudioBackend {
  public:
    std::string name() const override { return "null"; }
    std::uint64_t start(const Sound&, double, double, int, double) override { return ++next_; }
    void stop(std::uint64_t) override {}
    void setVolume(std::uint64_t, double) override {}

  private:
    std::uint64_t next_ = 0;
};

}  // namespace runtime
