#pragma once
// One playing of a sound. Its position runs on the loop's clock; it dispatches
// "soundComplete" once the last loop ends. Stopped or complete, it keeps its last position.
#include <cstdint>
#include <memory>

#include "runtime/core/Owner.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Loop.h"

namespace runtime {

class Sound;

class SoundChannel : public EventDispatcher {
  public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    struct Plan {
        double startMs = 0;      // where the first loop starts
        double loopStartMs = 0;  // where later loops start
        int plays = 1;           // how many loops in all
        double volume = 1;
    };

    SoundChannel(std::shared_ptr<const Sound> sound, const Plan& plan, double nowMs, OwnerId owner);
    ~SoundChannel() override;

    double position() const;  // milliseconds within the sound
    void stop();              // no event; the position stays where it was
    bool playing() const { return playing_; }
    double volume() const { return plan_.volume; }
    void setVolume(double volume);  // clamped to 0..1
    const std::shared_ptr<const Sound>& sound() const { return sound_; }
    OwnerId owner() const { return owner_; }
    // When the last loop ends, in loop-clock milliseconds.
    double endTime() const { return startTime_ + totalMs_; }

    // Used by the mixer.
    void attach(std::uint64_t voice, Loop::Handle completion);
    void complete();  // the last loop ended: stop and dispatch "soundComplete"

  private:
    double positionAt(double elapsedMs) const;
    void halt(double position);

    std::shared_ptr<const Sound> sound_;
    Plan plan_;
    double startTime_;
    double totalMs_ = 0;
    OwnerId owner_;
    bool playing_ = true;
    double stoppedAt_ = 0;
    std::uint64_t voice_ = 0;
    Loop::Handle completion_ = 0;
};

}  // namespace runtime
