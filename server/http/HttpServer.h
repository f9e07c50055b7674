#pragma once
// The HTTP (or, with a certificate and key, HTTPS) front of qvserver over cpp-httplib: reads
// each request within its limits, refuses an address over its rate, dispatches on the routes
// table and logs method, path and status.
#include <cstddef>
#include <memory>
#include <string>

#include "server/http/RateLimiter.h"
#include "server/http/RequestLog.h"
#include "server/http/Routes.h"

namespace httplib {
class Server;
struct Request;
struct Response;
class ContentReader;
}  // namespace httplib

namespace server {

struct ServerOptions {
    std::string certFile, keyFile;  // both for HTTPS, neither for HTTP
    std::size_t threads = 16;
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int keepAliveSeconds = 5;
    std::size_t keepAliveRequests = 100;
    // Bodies beyond this are refused (413) before any route sees them; each route has its
    // own, smaller limit.
    std::size_t maxBodyBytes = 256 * 1024;
    double ratePerSecond = 50;  // per client address; 0: no limit
    double rateBurst = 200;
};

class HttpServer {
  public:
    // The routes and the log must outlive the server. Throws std::runtime_error when the
    // certificate or key cannot be loaded.
    HttpServer(const RoutesTable& routes, const ServerOptions& options, RequestLog& log);
    HttpServer(const RoutesTable&&, const ServerOptions&, RequestLog&) = delete;
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds to host and port (0: a free port); returns the port. Throws when it cannot.
    int bind(const std::string& host, int port);
    // Serves until stop().
    void run();
    // Blocks until run() has started serving.
    void waitUntilRunning() const;
    bool isRunning() const;
    void stop();
    bool usesTls() const { return tls_; }

  private:
    void serve(const httplib::Request& req, httplib::Response& res,
               const httplib::ContentReader* reader);

    const RoutesTable& routes_;
    RequestLog& log_;
    RateLimiter limiter_;
    bool tls_ = false;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace server
