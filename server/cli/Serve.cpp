/*
 * Runs the server in the foreground until a signal ends it. The storage, the routes, the HTTP
 * server and the signal watcher are built in that order, each referring to the one before, so
 * their reverse destruction keeps every reference valid. A standard exception on the way is logged
 * and gives exit code 1; a normal end gives 0.
 */
#include <signal.h>

#include <atomic>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "server/ServerRoutes.h"
#include "server/cli/Commands.h"
#include "server/storage/SqlStorage.h"

namespace server {

namespace {

struct Address {
    std::string host;
    int port = 0;
};

// Splits at the last colon, so an IPv6 host keeps its own: "[::1]:8080" gives host "::1" and port
// 8080.
Address parseAddress(const std::string& text) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon + 1 == text.size())
        throw std::invalid_argument("--listen needs HOST:PORT");
    Address a;
    a.host = text.substr(0, colon);
    if (a.host.size() >= 2 && a.host.front() == '[' && a.host.back() == ']')
        a.host = a.host.substr(1, a.host.size() - 2);
    const std::string port = text.substr(colon + 1);
    // The digit and length tests come first, so std::stoi gets one to five digits and cannot
    // throw; 99999 gets that far and fails the range test.
    if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5 ||
        std::stoi(port) > 65535)
        throw std::invalid_argument("--listen has no valid port");
    a.port = std::stoi(port);
    if (a.host.empty()) throw std::invalid_argument("--listen needs a host");
    return a;
}

// SIGINT and SIGTERM stop the server: they are blocked in every thread and taken by one.
class StopOnSignal {
  public:
    explicit StopOnSignal(HttpServer& server) : server_(server) {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        // Threads started after this inherit the mask, the waiter below included; sigwait needs
        // the signals blocked, or their default action would end the process.
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
        waiter_ = std::thread([this, set] {
            int signal = 0;
            sigwait(&set, &signal);
            // A signal that comes before the server runs stops it as soon as it does.
            while (!done_) {
                if (server_.isRunning()) {
                    server_.stop();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~StopOnSignal() {
        done_ = true;
        // If run() ended without a signal, the waiter still sits in sigwait: this SIGTERM goes to
        // that thread alone and wakes it, and done_, set before, ends its loop.
        pthread_kill(waiter_.native_handle(), SIGTERM);
        waiter_.join();
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

  private:
    HttpServer& server_;
    sigset_t previous_;
    std::atomic<bool> done_{false};
    std::thread waiter_;
};

}  // namespace

int serve(const ServeSettings& settings, std::ostream& out, std::ostream& err) {
    RequestLog log(err);
    try {
        const Address address = parseAddress(settings.listen);
        // A peer that goes away mid-reply must not end the process.
        signal(SIGPIPE, SIG_IGN);
        auto storage = openStorage(settings.database, settings.options.threads);
        const RoutesTable routes = makeServerRoutes(*storage);
        HttpServer http(routes, settings.options, log);
        const int port = http.bind(address.host, address.port);
        StopOnSignal stopper(http);
        log.info(std::string("serving ") + (http.usesTls() ? "HTTPS" : "HTTP"));
        // The port shown is the bound one, which matters when 0 was asked for; std::endl flushes,
        // so a reader on a pipe sees the line at once.
        out << "listening on " << settings.listen.substr(0, settings.listen.rfind(':')) << ":"
            << port << std::endl;
        http.run();
        log.info("stopped");
        return 0;
    } catch (const std::exception& e) {
        log.error(e.what());
        return 1;
    }
}

}  // namespace server
