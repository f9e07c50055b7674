// Tests record the links that the code opens instead of starting the system browser.
#include <gtest/gtest.h>

#include "runtime/net/OpenUrl.h"

namespace {

class LinkEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { runtime::setOpenUrlRecording(true); }
    void TearDown() override {
        runtime::setOpenUrlRecording(false);
        runtime::clearRecordedUrls();
    }
};

[[maybe_unused]] ::testing::Environment* const kLinks =
    ::testing::AddGlobalTestEnvironment(new LinkEnvironment);

}  // namespace
