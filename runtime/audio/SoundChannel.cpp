/*
 * Follows one playing by arithmetic on the loop's clock, without asking the back-end where it is.
 * Stopping and completing both go through halt, which freezes the position, cancels a pending
 * completion, silences the voice and leaves the mixer's list; completing then dispatches the
 * event.
 */
#include "runtime/audio/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundMixer.h"

namespace runtime {

SoundChannel::SoundChannel(std::shared_ptr<const Sound> sound, const Plan& plan, double nowMs,
                           OwnerId owner)
    : sound_(std::move(sound)), plan_(plan), startTime_(nowMs), owner_(owner) {
    const double length = sound_->length();
    const double first = length - plan_.startMs;
    const double later = length - plan_.loopStartMs;
    // Length 1000, start 400, loop start 200 and 3 plays give 600 + 800 * 2 = 2200 ms.
    totalMs_ = first + (later > 0 ? later * (plan_.plays - 1) : 0);
}

SoundChannel::~SoundChannel() = default;

double SoundChannel::positionAt(double elapsed) const {
    const double length = sound_->length();
    const double first = length - plan_.startMs;
    if (elapsed >= totalMs_) return length;
    if (elapsed < first) return plan_.startMs + elapsed;
    const double later = length - plan_.loopStartMs;
    // With those numbers, 1500 ms in: 900 past the first loop, 900 mod 800 = 100, position 300.
    // later is not 0 here, since totalMs_ would then equal first and a return above would have
    // been taken.
    return plan_.loopStartMs + std::fmod(elapsed - first, later);
}

double SoundChannel::position() const {
    if (!playing_) return stoppedAt_;
    return positionAt(std::max(0.0, Loop::current().msSinceStart() - startTime_));
}

void SoundChannel::setVolume(double volume) {
    plan_.volume = std::clamp(volume, 0.0, 1.0);
    if (playing_) SoundMixer::setVoiceVolume(voice_, plan_.volume);
}

void SoundChannel::attach(std::uint64_t voice, Loop::Handle completion) {
    voice_ = voice;
    completion_ = completion;
}

void SoundChannel::halt(double position) {
    if (!playing_) return;
    stoppedAt_ = position;
    playing_ = false;
    if (completion_ != 0) (void)Loop::current().cancel(completion_);
    completion_ = 0;
    SoundMixer::stopVoice(voice_);
    // Must stay last: the mixer's list may hold the last reference, so this can destroy the
    // channel.
    SoundMixer::forget(*this);
}

void SoundChannel::stop() {
    halt(position());
}

void SoundChannel::complete() {
    if (!playing_) return;
    // The completion is already running, so halt must find no handle to cancel.
    completion_ = 0;
    auto self = sharedAs<SoundChannel>();  // keeps the channel alive through its listeners
    halt(sound_->length());
    dispatchEvent(Event(SOUND_COMPLETE));
}

}  // namespace runtime
