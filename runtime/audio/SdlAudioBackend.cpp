/*
 * Plays sounds through SDL_mixer. start() decodes a Sound once, cuts views into its samples for
 * the wanted start points, and plays them on a mixer channel. When the later loops begin elsewhere
 * than the first play, a timer on the Loop switches to a second view. voices_ links the ids given
 * to callers with their channel, chunks and timer. Channels are reused once they fall silent, so a
 * voice checks that it still owns its channel before stopping it or changing its volume.
 */
#include "runtime/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "runtime/audio/Sound.h"
#include "runtime/core/Log.h"

namespace runtime {
namespace {

// ALSA writes every step of a failed device search to stderr (a screen of "ALSA lib ..."
// lines on a machine without a sound card). While SDL looks for a device, ALSA's error
// handler, when the library is there, says nothing; the one line the caller logs says why.
class QuietAlsa {
  public:
    // dlopen hands back the copy already loaded in the process, if there is one, so SDL and this
    // class share one error handler. Without the library nothing is changed.
    QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        if (library_)
            setHandler_ =
                reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&ignore);
    }
    ~QuietAlsa() {
        // The handler must be put back before dlclose, while the library is still certain to be
        // loaded.
        if (setHandler_) setHandler_(nullptr);  // ALSA's own handler again
        if (library_) dlclose(library_);
    }
    // A copy would reset the handler and close the library a second time.
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

  private:
    // The form of ALSA's snd_lib_error_handler_t.
    using Handler = void (*)(const char* file, int line, const char* function, int err,
                             const char* fmt, ...);
    using SetHandler = int (*)(Handler);
    static void ignore(const char*, int, const char*, int, const char*, ...) {}

    void* library_;
    SetHandler setHandler_ = nullptr;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& whyNot) {
    // Lives until open() returns, so it covers both the SDL start and the opening of the device.
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is read before the clean-up calls, which could replace it. What was started
        // is then shut down in reverse order.
        whyNot = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    Uint16 format = 0;
    int channels = 0;
    // The device may open with other values than those asked for, and view() needs the real ones.
    // Two channels of 16 bits make a frame of 4 bytes.
    Mix_QuerySpec(&b->frequency_, &format, &channels);
    b->frameBytes_ = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
    // At most 32 voices sound at once; with all of them busy, start() returns 0.
    Mix_AllocateChannels(32);
    logInfo("audio", "SDL2_mixer audio opened");
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before any chunk is released. The timers hold `this`, so they must be
    // cancelled before the object goes.
    Mix_HaltChannel(-1);
    for (auto& [id, v] : voices_) {
        if (v.switchAt != 0) (void)Loop::current().cancel(v.switchAt);
    }
    voices_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The decoded chunk is cached on the Sound itself, so later starts skip the decoding. A sound
// without bytes gives null without a log line. A failure is not cached, so the next start tries
// again.
std::shared_ptr<Mix_Chunk> SdlAudioBackend::decode(const Sound& sound) {
    auto& cache = sound.backendCache();
    if (cache) return std::static_pointer_cast<Mix_Chunk>(cache);
    if (sound.bytes().empty()) return nullptr;
    SDL_RWops* rw =
        SDL_RWFromConstMem(sound.bytes().data(), static_cast<int>(sound.bytes().size()));
    // The 1 makes SDL_mixer close `rw`, also when loading fails.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        logError("audio", "cannot decode sound " + sound.name() + ": " + Mix_GetError());
        return nullptr;
    }
    std::shared_ptr<Mix_Chunk> owned(chunk, Mix_FreeChunk);
    cache = owned;
    return owned;
}

std::shared_ptr<Mix_Chunk> SdlAudioBackend::view(const std::shared_ptr<Mix_Chunk>& whole,
                                                 double fromMs) const {
    const auto frame = static_cast<Uint32>(frameBytes_);
    // Rounds to whole frames before turning them into bytes, so the channels stay aligned. At
    // 44100 Hz and 4 bytes a frame, 500 ms is frame 22050, byte 88200.
    Uint32 offset = static_cast<Uint32>(std::llround(fromMs * frequency_ / 1000.0)) * frame;
    if (offset == 0) return whole;
    if (offset >= whole->alen) return nullptr;  // nothing left to play
    Mix_Chunk* part = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
    if (!part) return whole;
    // The view borrows the samples of `whole`, which it keeps alive.
    return std::shared_ptr<Mix_Chunk>(part, [whole](Mix_Chunk* c) { Mix_FreeChunk(c); });
}

// A playing channel is not proof enough, since it may have passed to another sound; the chunk on
// it must be one of this voice's.
bool SdlAudioBackend::owns(const Voice& v) const {
    if (v.channel < 0 || !Mix_Playing(v.channel)) return false;
    const Mix_Chunk* now = Mix_GetChunk(v.channel);
    return now == v.first.get() || now == v.later.get();
}

void SdlAudioBackend::dropFinished() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // A voice waiting for its switch stays even when its channel is silent, because its later
        // loops are still to come.
        if (it->second.switchAt == 0 && !owns(it->second)) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

std::uint64_t SdlAudioBackend::start(const Sound& sound, double startMs, double loopStartMs,
                                     int plays, double volume) {
    dropFinished();
    auto whole = decode(sound);
    if (!whole) return 0;
    Voice v;
    v.decoded = whole;
    v.first = view(whole, startMs);
    v.volume = volume;
    if (!v.first) {
        // Started at the end: only the later loops sound, if any.
        v.first = view(whole, loopStartMs);
        startMs = loopStartMs;
        plays -= 1;
        if (!v.first || plays < 1) {
            // Nothing is left to play, but that is no failure: the caller still gets a valid id,
            // as 0 would mean an error.
            voices_.emplace(++next_, std::move(v));
            return next_;
        }
    }
    const bool sameStart = startMs == loopStartMs;
    // SDL_mixer counts repeats after the first play, so 3 plays are 2 repeats. With different
    // start points the first view plays once and the timer does the rest.
    const int repeats = sameStart ? plays - 1 : 0;
    v.channel = Mix_PlayChannel(-1, v.first.get(), repeats);
    if (v.channel < 0) {
        logWarning("audio", std::string("cannot play ") + sound.name() + ": " + Mix_GetError());
        return 0;
    }
    Mix_Volume(v.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    const std::uint64_t id = ++next_;
    if (!sameStart && plays > 1) {
        // The later loops start elsewhere: switch views when the first one ends.
        v.later = view(whole, loopStartMs);
        // For a sound of 1000 ms with start 400, loop start 100 and 4 plays, the first view lasts
        // 600 ms. The switch then plays the later view with 4 - 2 = 2 repeats, three times in all.
        const double firstMs = sound.length() - startMs;
        v.switchAt = Loop::current().callLater(firstMs, [this, id, plays] {
            // Looked up by id, as the voice may be gone by now.
            auto it = voices_.find(id);
            if (it == voices_.end()) return;
            Voice& voice = it->second;
            voice.switchAt = 0;
            voice.channel = Mix_PlayChannel(voice.channel, voice.later.get(), plays - 2);
            if (voice.channel >= 0) {
                // Uses the stored volume, which setVolume may have changed since the start.
                Mix_Volume(voice.channel,
                           static_cast<int>(std::lround(voice.volume * MIX_MAX_VOLUME)));
            }
        });
    }
    voices_.emplace(id, std::move(v));
    return id;
}

// An unknown or finished id is ignored. The channel is halted only if still owned, so another
// sound on it plays on, and the voice is erased last because that may free the chunk being played.
void SdlAudioBackend::stop(std::uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.switchAt != 0) (void)Loop::current().cancel(it->second.switchAt);
    if (owns(it->second)) Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void SdlAudioBackend::setVolume(std::uint64_t voice, double volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Stored even when nothing sounds at the moment, so that a pending switch picks it up.
    it->second.volume = volume;
    if (owns(it->second)) {
        Mix_Volume(it->second.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }
}

}  // namespace runtime
