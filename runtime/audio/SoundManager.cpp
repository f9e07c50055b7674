/*
 * Keeps, for each name, the sound, its latest channel and an optional resume point. stopSound sets
 * the resume point, and the next playSound uses it up; a sound that ran to its end leaves none.
 * Channels are shared with the mixer and the caller, so letting go of one here does not silence
 * it, and it has to be stopped explicitly.
 */
#include "runtime/audio/SoundManager.h"

#include "runtime/core/Log.h"

namespace runtime {

SoundManager::~SoundManager() {
    // The mixer's list also holds playing channels, so they would sound on after the manager is
    // gone.
    for (auto& [name, e] : sounds_) {
        if (e.channel) e.channel->stop();
    }
}

// The pointer leads into the map's node: it survives other insertions, but not removal of this
// name.
SoundManager::Entry* SoundManager::find(std::string_view name) {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

const SoundManager::Entry* SoundManager::find(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

bool SoundManager::addSound(std::string_view name, std::shared_ptr<Sound> sound) {
    if (!sound || find(name)) return false;
    sounds_.emplace(std::string(name), Entry{std::move(sound), nullptr, std::nullopt});
    return true;
}

void SoundManager::removeSound(std::string_view name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    if (it->second.channel) it->second.channel->stop();
    sounds_.erase(it);
}

bool SoundManager::hasSound(std::string_view name) const {
    return find(name) != nullptr;
}

std::shared_ptr<SoundChannel> SoundManager::playSound(std::string_view name, double volume,
                                                      double startMs, int loops) {
    Entry* e = find(name);
    if (!e) {
        logWarning("sound", "no sound registered as \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (e->channel && e->channel->playing()) {
        e->channel->stop();
        // A restart must not pick up an old resume point, so startMs applies below.
        e->resumeAt.reset();
    }
    if (e->resumeAt) {
        // startMs is ignored here. A 1000 ms sound stopped at 700 and played with 2 loops runs 700
        // to 1000, then 0 to 1000.
        e->channel = e->sound->playFrom(*e->resumeAt, 0, loops, volume);
        e->resumeAt.reset();
    } else {
        e->channel = e->sound->play(startMs, loops, volume);
    }
    return e->channel;
}

void SoundManager::stopSound(std::string_view name) {
    Entry* e = find(name);
    // Stopping twice keeps the first resume point, and a completed channel doesn't create one.
    if (!e || !e->channel || !e->channel->playing()) return;
    e->resumeAt = e->channel->position();
    e->channel->stop();
}

void SoundManager::stopAllSounds() {
    // stopSound changes entries but never adds or removes any, so the iteration stays valid.
    for (auto& [name, e] : sounds_) stopSound(name);
}

bool SoundManager::isPlaying(std::string_view name) const {
    const Entry* e = find(name);
    return e && e->channel && e->channel->playing();
}

double SoundManager::position(std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return 0;
    // The resume point comes first; without one, a finished channel reports the sound's length.
    if (e->resumeAt) return *e->resumeAt;
    return e->channel ? e->channel->position() : 0;
}

}  // namespace runtime
