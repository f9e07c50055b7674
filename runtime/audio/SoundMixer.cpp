/*
 * Holds the process-wide list of playing channels and the back-end that sounds them. A play
 * creates the channel, starts a voice, schedules the completion on the loop and only then lists
 * the channel; the list keeps it alive even if the caller drops it. When a channel halts, it calls
 * back here to stop its voice and leave the list. Bulk stops, whether for an owner, a loop reset
 * or a new back-end, go through the channels themselves, so their state stays in step.
 */
#include "runtime/audio/SoundMixer.h"

#include <algorithm>
#include <vector>

#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SdlAudioBackend.h"
#include "runtime/audio/Sound.h"
#include "runtime/core/Log.h"

namespace runtime {
namespace {

struct MixerState {
    std::unique_ptr<AudioBackend> backend;
    std::vector<std::shared_ptr<SoundChannel>> playing;
    bool hooked = false;
};

MixerState& state() {
    static MixerState s;
    return s;
}

std::unique_ptr<AudioBackend> chooseBackend() {
    std::string why;
    if (auto sdl = SdlAudioBackend::open(why)) return sdl;
    logInfo("audio", "no audio device (" + why + "): sounds are silent");
    return std::make_unique<NullAudioBackend>();
}

AudioBackend& backend() {
    MixerState& s = state();
    // Opened on demand, and again after useBackend has left it null.
    if (!s.backend) s.backend = chooseBackend();
    return *s.backend;
}

void stopWhere(const std::function<bool(const SoundChannel&)>& which) {
    // Stopping a channel erases it from the live list, which would break iteration over it; the
    // copy also keeps each channel alive during its own stop.
    const auto copy = state().playing;
    for (const auto& c : copy) {
        if (which(*c)) c->stop();
    }
}

void hookOnce() {
    MixerState& s = state();
    if (s.hooked) return;
    // The hooks are added to whatever is registered already, so a second round would run them
    // twice.
    s.hooked = true;
    addOwnerPurger([](OwnerId owner) {
        stopWhere([owner](const SoundChannel& c) { return c.owner() == owner; });
    });
    Loop::current().addResetHook([] { SoundMixer::stopAll(); });
}

}  // namespace

std::shared_ptr<SoundChannel> SoundMixer::play(std::shared_ptr<const Sound> sound,
                                               const SoundChannel::Plan& plan) {
    hookOnce();
    Loop& loop = Loop::current();
    // Taken before sound is moved from; it stays valid because the channel now owns a reference.
    const Sound& s = *sound;
    auto channel =
        std::make_shared<SoundChannel>(std::move(sound), plan, loop.msSinceStart(), currentOwner());
    const std::uint64_t voice =
        backend().start(s, plan.startMs, plan.loopStartMs, plan.plays, plan.volume);
    // Weak, so that the pending callback doesn't prolong the channel's life; if the channel is
    // gone, it does nothing.
    std::weak_ptr<SoundChannel> weak = channel;
    const Loop::Handle done = loop.callAt(channel->endTime(), [weak] {
        if (auto c = weak.lock()) c->complete();
    });
    channel->attach(voice, done);
    state().playing.push_back(channel);
    return channel;
}

void SoundMixer::stopAll() {
    stopWhere([](const SoundChannel&) { return true; });
}

std::size_t SoundMixer::playingCount() {
    return state().playing.size();
}

std::string SoundMixer::backendName() {
    return backend().name();
}

void SoundMixer::useBackend(std::unique_ptr<AudioBackend> replacement) {
    // Must come before the swap: voice numbers belong to the back-end that gave them out.
    stopAll();
    state().backend = std::move(replacement);
}

void SoundMixer::shutdown() {
    useBackend(nullptr);
}

void SoundMixer::stopVoice(std::uint64_t voice) {
    // Reads the state directly instead of calling backend(), which would open a device just to
    // stop a voice. Voice 0 is not passed on.
    if (voice != 0 && state().backend) state().backend->stop(voice);
}

void SoundMixer::setVoiceVolume(std::uint64_t voice, double volume) {
    if (voice != 0 && state().backend) state().backend->setVolume(voice, volume);
}

void SoundMixer::forget(const SoundChannel& channel) {
    auto& playing = state().playing;
    // Matches by identity, and a channel not in the list is ignored. The erase may drop its last
    // reference, so don't use channel afterwards.
    playing.erase(std::remove_if(playing.begin(), playing.end(),
                                 [&](const auto& c) { return c.get() == &channel; }),
                  playing.end());
}

}  // namespace runtime
