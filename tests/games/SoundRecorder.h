/*
 * Keeps a log of sound calls for a test to read. Each start is logged and gets a new voice number,
 * counted from 1, under which the sound's name is kept, so that a later stop can be logged by
 * name. The log is shared, so its creator can read it while the recorder is in use.
 */
#pragma once
// An audio back-end that plays nothing and records every start and stop of a voice.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/Sound.h"

namespace gamestest {

struct SoundCall {
    std::string what;  // "start" or "stop"
    std::string sound;
    double startMs = 0;
    int plays = 0;
    double volume = 0;
};

using SoundLog = std::shared_ptr<std::vector<SoundCall>>;

class SoundRecorder : public runtime::AudioBackend {
  public:
    explicit SoundRecorder(SoundLog log) : log_(std::move(log)) {}
    std::string name() const override { return "recorder"; }
    std::uint64_t start(const runtime::Sound& sound, double startMs, double, int plays,
                        double volume) override {
        log_->push_back({"start", sound.name(), startMs, plays, volume});
        voices_[++next_] = sound.name();
        return next_;
    }
    // Names are kept after a stop, so a repeated stop is logged again.
    void stop(std::uint64_t voice) override { log_->push_back({"stop", voices_[voice], 0, 0, 0}); }
    void setVolume(std::uint64_t, double) override {}

  private:
    SoundLog log_;
    std::map<std::uint64_t, std::string> voices_;
    std::uint64_t next_ = 0;
};

}  // namespace gamestest
