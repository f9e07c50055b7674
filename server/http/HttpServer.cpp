/*
 * Puts cpp-httplib behind the routes table: two catch-all handlers pass GET and POST requests to
 * one function, which reads the body, finds the route, applies the rate limit and calls the
 * route's handler. Errors raised on the way become short JSON replies with fixed wording, so no
 * internal message reaches the client. The server must be bound before it runs; run() then blocks
 * its thread until another one calls stop().
 */
#include "server/http/HttpServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "server/storage/SqlConnection.h"

namespace server {

namespace {

std::string reasonFor(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 404:
            return "not found";
        case 405:
            return "method not allowed";
        case 413:
            return "request too large";
        case 414:
            return "address too long";
        case 429:
            return "too many requests";
        case 503:
            return "storage unavailable";
        default:
            // Covers the statuses without a case: 502 gives "internal error", 401 "request
            // failed".
            return status >= 500 ? "internal error" : "request failed";
    }
}

void setError(httplib::Response& res, int status) {
    res.status = status;
    res.set_content(nlohmann::json{{"error", reasonFor(status)}}.dump(), "application/json");
}

// Cuts at the first question mark, so a later one stays part of the query: "/a?x=1?2" gives
// "x=1?2". The text is still encoded; decodePairs() does the decoding.
std::string queryOf(const std::string& target) {
    const auto q = target.find('?');
    return q == std::string::npos ? std::string{} : target.substr(q + 1);
}

std::unique_ptr<httplib::Server> makeServer(const ServerOptions& options) {
    // True when exactly one of the two is given; falling back to plain HTTP would hide the
    // mistake.
    if (options.certFile.empty() != options.keyFile.empty())
        throw std::runtime_error("HTTPS needs both a certificate and a key");
    if (options.certFile.empty()) return std::make_unique<httplib::Server>();
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    auto tls =
        std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    // The SSLServer constructor reports a bad certificate or key only through is_valid(), so it
    // has to be asked before the server is used.
    if (!tls->is_valid())
        throw std::runtime_error("cannot load the certificate " + options.certFile +
                                 " with the key " + options.keyFile);
    return tls;
#else
    throw std::runtime_error("this qvserver was built without TLS");
#endif
}

}  // namespace

HttpServer::HttpServer(const RoutesTable& routes, const ServerOptions& options, RequestLog& log)
    : routes_(routes),
      log_(log),
      limiter_(options.ratePerSecond, options.rateBurst),
      tls_(!options.certFile.empty()),
      http_(makeServer(options)) {
    // A pool without threads would accept connections and never answer them, so 0 counts as 1.
    const std::size_t threads = options.threads == 0 ? 1 : options.threads;
    // cpp-httplib owns the queue it is handed.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // A reply goes out as a head and a body: without this, Nagle's algorithm holds the body
    // back until the client's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->set_read_timeout(options.readTimeoutSeconds, 0);
    http_->set_write_timeout(options.writeTimeoutSeconds, 0);
    http_->set_keep_alive_timeout(options.keepAliveSeconds);
    http_->set_keep_alive_max_count(options.keepAliveRequests);
    // The limit for the whole server; serve() applies the route's smaller one while it reads.
    http_->set_payload_max_length(options.maxBodyBytes);

    http_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        serve(req, res, nullptr);
    });
    http_->Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& reader) { serve(req, res, &reader); });
    // Whatever cpp-httplib refuses itself (a body over the limit, an unknown method) still
    // gets a JSON error.
    http_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // A reply that already has a body, such as one from setError() or a route's own 404,
            // is left as it is.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            setError(res, res.status);
            return httplib::Server::HandlerResponse::Handled;
        }));
    http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        // Unknown paths are logged as "-", so text made up by a client stays out of the log. The
        // path has no query, which keeps credentials and email addresses out too.
        log_.request(req.method, routes_.hasPath(req.path) ? req.path : "-", res.status);
    });
}

HttpServer::~HttpServer() {
    stop();
}

// Returns the port in use, which differs from the argument only for 0.
int HttpServer::bind(const std::string& host, int port) {
    if (port == 0) {
        const int chosen = http_->bind_to_any_port(host);
        if (chosen < 0) throw std::runtime_error("cannot listen on " + host);
        return chosen;
    }
    if (!http_->bind_to_port(host, port))
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    return port;
}

void HttpServer::run() {
    http_->listen_after_bind();
}

// Polls, so run() has to be called on another thread; otherwise the wait does not end.
void HttpServer::waitUntilRunning() const {
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool HttpServer::isRunning() const {
    return http_->is_running();
}

// May be called from a thread other than the one in run(), as the signal watcher does, and the
// destructor calls it again.
void HttpServer::stop() {
    if (http_) http_->stop();
}

void HttpServer::serve(const httplib::Request& req, httplib::Response& res,
                       const httplib::ContentReader* reader) {
    const Method method = reader ? Method::Post : Method::Get;
    const Route* route = routes_.find(method, req.path);

    // The body is read to its end in any case, so the connection stays in step; beyond the
    // route's limit it is dropped.
    std::string body;
    bool oversize = false, complete = true;
    if (reader) {
        // Without a route the limit is 0, so the body is read but none of it is kept.
        const std::size_t limit = route ? route->maxBodyBytes : 0;
        complete = (*reader)([&](const char* data, std::size_t length) {
            // Once over the limit, the flag stays set. With a limit of 100, chunks of 60, 30 and
            // 20 bytes pass at 60 and 90 and fail at 110; a further 10 bytes would fit the emptied
            // body, and only the flag keeps them from being taken for the whole request.
            if (!oversize && body.size() + length <= limit) {
                body.append(data, length);
            } else {
                oversize = true;
                body.clear();
            }
            // Returning false would make the reader stop before the end of the body.
            return true;
        });
    }
    // 405 means that the path exists for another method.
    if (!route) return setError(res, routes_.hasPath(req.path) ? 405 : 404);
    // cpp-httplib hands HEAD to the GET handlers; a call must not count without its reply.
    if (req.method == "HEAD") return setError(res, 405);
    // Counted per client address, and only for requests that have a route.
    if (!limiter_.allow(req.remote_addr)) {
        res.set_header("Retry-After", "1");
        return setError(res, 429);
    }
    // cpp-httplib stops reading past the server's own limit (413) or at a broken body.
    if (!complete) {
        // A 413 set by the library is treated like the route's own limit, so a route with
        // onOversize answers both in its own format, as the install report does with "false".
        if (res.status != 413) return setError(res, 400);
        oversize = true;
        body.clear();
    }

    ServerRequest request;
    request.method = method;
    request.path = req.path;
    request.query = decodePairs(queryOf(req.target), false);
    request.headers.assign(req.headers.begin(), req.headers.end());
    request.body = std::move(body);
    request.remoteAddress = req.remote_addr;
    try {
        // The reply is complete before the response is touched, so an exception from a handler
        // leaves nothing half written for setError() to mix with.
        Reply reply;
        if (!oversize)
            reply = route->handler(request);
        else if (route->onOversize)
            reply = route->onOversize(request);
        else
            return setError(res, 413);
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType);
    } catch (const StorageError& e) {
        // A storage error is caught apart from the others because its message may be logged; the
        // client sees only the 503 wording.
        log_.error(e.what());
        setError(res, 503);
    } catch (const std::exception&) {
        // Other messages may quote what the client sent: the route alone is logged.
        log_.error("a handler failed on " + route->path);
        setError(res, 500);
    }
}

}  // namespace server
