#pragma once
// qvserver inside the caller's process: the real routes table and HTTP front over a storage the
// caller opened, on a free loopback port, with a clock the caller sets and the log kept.
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>

#include "server/ServerRoutes.h"
#include "server/http/HttpServer.h"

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

}  // namespace qvtest
