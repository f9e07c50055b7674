// Tests record the links that the code opens instead of starting the system browser, and their
// web requests reach no machine but this one.
#include <gtest/gtest.h>

#include "runtime/net/OpenUrl.h"
#include "runtime/net/WebLoader.h"

namespace {

class LinkEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        runtime::setOpenUrlRecording(true);
        runtime::WebLoader::setLoopbackOnly(true);
    }
    void TearDown() override {
        runtime::WebLoader::setLoopbackOnly(false);
        runtime::setOpenUrlRecording(false);
        runtime::clearRecordedUrls();
    }
};

[[maybe_unused]] ::testing::Environment* const kLinks =
    ::testing::AddGlobalTestEnvironment(new LinkEnvironment);

}  // namespace
