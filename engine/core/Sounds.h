#pragma once
// The game's two sounds: the music loop "muza" and the find effect "takeitem", registered
// with the module's sound manager from the library symbols `muza` and `strzal`.
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundManager.h"

namespace engine {

class Sounds {
  public:
    Sounds() = delete;

    static constexpr const char* MUSIC = "muza";
    static constexpr const char* TAKE_ITEM = "takeitem";
    static constexpr const char* MUSIC_SYMBOL = "muza";
    static constexpr const char* TAKE_ITEM_SYMBOL = "strzal";
    static constexpr double MUSIC_VOLUME = 0.3;
    static constexpr double TAKE_ITEM_VOLUME = 0.5;
    static constexpr int MUSIC_LOOPS = 9999;          // at the start and when switched on
    static constexpr int MUSIC_RESUME_LOOPS = 99999;  // at a host resume

    // The module's sound manager, set by addSoundsToLibrary.
    static std::shared_ptr<runtime::SoundManager> _sound;

    // Registers both sounds, then stops and plays the music (whatever the music switch says).
    static void addSoundsToLibrary();
    // Stops the music and forgets both sounds.
    static void removeSounds();
    // Stops every sound that is playing; each keeps its position.
    static void stopSounds();

    // The music on from where it stopped (loops: MUSIC_LOOPS or MUSIC_RESUME_LOOPS).
    static std::shared_ptr<runtime::SoundChannel> playMusic(int loops = MUSIC_LOOPS);
    // The find effect, once.
    static std::shared_ptr<runtime::SoundChannel> playTakeItem();

    // Where the sounds of library symbols come from (tests give silent sounds); an empty
    // function restores the module's art library.
    using SoundSource = std::function<std::shared_ptr<runtime::Sound>(std::string_view symbol)>;
    static void setSoundSource(SoundSource source);

    // Back at load: no manager, the default source.
    static void reset();
};

}  // namespace engine
