#pragma once
// qvserver inside the test's process: the real routes table and HTTP front over a storage in a
// fresh SQLite file, on a free loopback port, with a clock the test sets and the log kept.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "server/ServerRoutes.h"
#include "server/http/HttpServer.h"
#include "server/storage/SqlStorage.h"
#include "testing/TempDir.h"

namespace qvtest {

class RunningServer {
  public:
    RunningServer(server::Storage& storage, server::ServerOptions options)
        : routes_(server::makeServerRoutes(storage, [this] { return now.load(); })),
          log_(logText_),
          http_(routes_, options, log_) {
        port_ = http_.bind("127.0.0.1", 0);
        thread_ = std::thread([this] { http_.run(); });
        http_.waitUntilRunning();
    }
    ~RunningServer() { stop(); }
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    int port() const { return port_; }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(10, 0);
        return c;
    }
    void stop() {
        if (!thread_.joinable()) return;
        http_.stop();
        thread_.join();
    }
    // Everything the server logged: a line is written after its reply went out, so the server
    // is stopped first.
    std::string stopAndReadLog() {
        stop();
        return logText_.str();
    }

    std::atomic<std::int64_t> now{1700000000};

  private:
    server::RoutesTable routes_;
    std::ostringstream logText_;
    server::RequestLog log_;
    server::HttpServer http_;
    int port_ = 0;
    std::thread thread_;
};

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
