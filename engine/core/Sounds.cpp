/*
 * Registers two sounds with one shared sound manager and plays them at fixed volumes.
 * addSoundsToLibrary has to run first: until then the play calls return null and the stop calls do
 * nothing. Each sound comes from the installed source if that yields one, else from the art
 * library, else it is silent.
 */
#include "engine/core/Sounds.h"

#include <string>

#include "engine/core/LibraryClass.h"

namespace engine {

namespace {

Sounds::SoundSource gSource;

// A symbol the library lacks is logged by the library and stays silent.
std::shared_ptr<runtime::Sound> librarySound(std::string_view symbol) {
    if (auto sound = LibraryClass::currentLibrary()->sound(symbol)) return sound;
    return runtime::Sound::silent(0, std::string(symbol));
}

std::shared_ptr<runtime::Sound> soundOf(std::string_view symbol) {
    auto sound = gSource ? gSource(symbol) : nullptr;
    return sound ? sound : librarySound(symbol);
}

}  // namespace

std::shared_ptr<runtime::SoundManager> Sounds::_sound;

void Sounds::addSoundsToLibrary() {
    // The manager outlives removeSounds, so a second registration reuses it.
    if (!_sound) _sound = std::make_shared<runtime::SoundManager>();
    _sound->addSound(MUSIC, soundOf(MUSIC_SYMBOL));
    _sound->addSound(TAKE_ITEM, soundOf(TAKE_ITEM_SYMBOL));
    _sound->stopSound(MUSIC);
    _sound->playSound(MUSIC, MUSIC_VOLUME, 0, MUSIC_LOOPS);
}

void Sounds::removeSounds() {
    if (!_sound) return;
    _sound->stopSound(MUSIC);
    _sound->removeSound(MUSIC);
    _sound->removeSound(TAKE_ITEM);
}

void Sounds::stopSounds() {
    if (_sound) _sound->stopAllSounds();
}

std::shared_ptr<runtime::SoundChannel> Sounds::playMusic(int loops) {
    return _sound ? _sound->playSound(MUSIC, MUSIC_VOLUME, 0, loops) : nullptr;
}

std::shared_ptr<runtime::SoundChannel> Sounds::playTakeItem() {
    return _sound ? _sound->playSound(TAKE_ITEM, TAKE_ITEM_VOLUME, 0, 0) : nullptr;
}

// Takes effect at the next addSoundsToLibrary, the only place that asks the source; sounds already
// registered are not exchanged.
void Sounds::setSoundSource(SoundSource source) {
    gSource = std::move(source);
}

void Sounds::reset() {
    if (_sound) _sound->stopAllSounds();
    _sound.reset();
    gSource = nullptr;
}

}  // namespace engine
