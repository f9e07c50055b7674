#pragma once
// qvserver inside the test's process (RunningServer.h) over a storage in a fresh SQLite file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "server/storage/SqlStorage.h"
#include "testing/TempDir.h"
#include "tests/server/support/RunningServer.h"

namespace qvtest {

// Options for tests: no rate limit unless a test sets one.
inline server::ServerOptions testOptions() {
    server::ServerOptions o;
    o.threads = 4;
    o.ratePerSecond = 0;
    return o;
}

class ServerFixture : public ::testing::Test {
  protected:
    void SetUp() override { start(testOptions()); }
    void TearDown() override {
        running.reset();
        storage.reset();
        std::filesystem::remove_all(dir);
    }
    void start(const server::ServerOptions& options) {
        running.reset();
        if (!storage) storage = server::openStorage("sqlite:" + (dir / "server.db").string(), 4);
        running = std::make_unique<RunningServer>(*storage, options);
    }

    std::filesystem::path dir = makeTempDir("qvserver-test");
    std::unique_ptr<server::Storage> storage;
    std::unique_ptr<RunningServer> running;
};

}  // namespace qvtest
