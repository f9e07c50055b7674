// Tests play their sounds on the silent back-end: nothing is heard and no device is opened.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SoundMixer.h"

namespace {

class AudioEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        runtime::SoundMixer::useBackend(std::make_unique<runtime::NullAudioBackend>());
    }
};

[[maybe_unused]] ::testing::Environment* const kAudio =
    ::testing::AddGlobalTestEnvironment(new AudioEnvironment);

}  // namespace
