/*
 * Runs a small HTTP server inside the test process, with one thread accepting connections and a
 * worker thread for each connection. A worker reads one request, records it, picks the reply
 * scripted for its path, plays that reply and closes the connection. Scripts, records and the
 * worker list are shared under one mutex, while an atomic stop flag is polled in every wait so
 * that destruction does not hang on a silent client. Script a path before the client sends its
 * request, because the reply is chosen once the request has been read.
 */
#pragma once
// A scripted HTTP/1.1 server on 127.0.0.1 for tests. It records every request (method, path,
// query, headers in the order sent, body) and answers as scripted per path: a status and body,
// after a delay, or by dropping the connection, or by never answering. Plain POSIX sockets, so
// that header order and broken connections are exactly as the client made them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qvtest {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method, path, query, body;
    HeaderPairs headers;  // in the order received
    // Compares names without regard to case, as HTTP requires, and returns the first match. An
    // absent header and one with an empty value both give an empty string.
    std::string header(std::string_view name) const {
        for (const auto& [n, v] : headers) {
            if (n.size() != name.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < n.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(n[i])) ==
                       std::tolower(static_cast<unsigned char>(name[i]));
            if (same) return v;
        }
        return {};
    }
};

// What the server does with one request. The defaults give status 200 with an empty body, sent at
// once with its length.
struct ScriptedReply {
    enum class Action { Reply, Drop, NoAnswer };
    Action action = Action::Reply;
    int status = 200;
    std::string body;
    HeaderPairs headers;
    int delayMs = 0;             // before the reply starts
    bool sendLength = true;      // false: no Content-Length, the end of the body is the close
    std::size_t chunkBytes = 0;  // >0: the body goes out in pieces of this size...
    int chunkDelayMs = 0;        // ...with this pause between them

    static ScriptedReply text(std::string body, int status = 200) {
        ScriptedReply r;
        r.body = std::move(body);
        r.status = status;
        return r;
    }
    static ScriptedReply drop() {
        ScriptedReply r;
        r.action = Action::Drop;
        return r;
    }
    static ScriptedReply noAnswer() {
        ScriptedReply r;
        r.action = Action::NoAnswer;
        return r;
    }
};

class LoopbackServer {
  public:
    // The socket is already listening when the thread starts, so a client may connect as soon as
    // the constructor returns.
    LoopbackServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel tests do not collide; getsockname
        // below reads back the one chosen.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    // The order matters: the flag ends the accept loop, and joining the acceptor first means that
    // no worker can be added afterwards. The workers are swapped out under the lock but joined
    // without it, since a worker may need the mutex to finish.
    ~LoopbackServer() {
        stop_ = true;
        acceptor_.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        for (auto& t : workers) t.join();
        ::close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::string url(std::string_view path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    // The reply for a path (without its query); other paths get the default (200, empty).
    void script(const std::string& path, ScriptedReply reply) {
        std::lock_guard lock(mutex_);
        scripts_[path] = std::move(reply);
    }
    void scriptDefault(ScriptedReply reply) {
        std::lock_guard lock(mutex_);
        default_ = std::move(reply);
    }
    // Returns a copy, because workers may append to the list while the test reads it.
    std::vector<RecordedRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::size_t requestCount() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }

  private:
    bool stopping() const { return stop_.load(); }

    void acceptLoop() {
        while (!stopping()) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms timeout bounds how long a stop request can go unnoticed while no client
            // connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, fd] {
                serve(fd);
                ::close(fd);
            });
        }
    }

    // Waits for input (true) or stop/close (false), in short steps.
    bool waitReadable(int fd) const {
        while (!stopping()) {
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, 20);
            // A hang-up or socket error also counts as readable; the recv that follows then
            // returns zero or less and ends the wait.
            if (n > 0) return true;
            if (n < 0) return false;
        }
        return false;
    }

    // Sleeps in 5 ms steps so that a long scripted delay does not hold up the destructor.
    void sleepFor(int ms) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stopping() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // Collects bytes up to the blank line, splits the request line and headers, then reads on
    // until the body has Content-Length bytes. Returns false when the client closes early or the
    // server stops, and such a request is not recorded.
    bool readRequest(int fd, RecordedRequest& req) const {
        std::string data;
        char buf[4096];
        std::size_t headerEnd;
        // The blank line may arrive split over two reads, so the search covers everything received
        // so far.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            if (!waitReadable(fd)) return false;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            data.append(buf, static_cast<std::size_t>(n));
        }
        std::size_t lineEnd = data.find("\r\n");
        const std::string first = data.substr(0, lineEnd);
        // The target lies between the first and the last space: "GET /a?b=1 HTTP/1.1" gives the
        // method "GET", the path "/a" and the query "b=1".
        const auto sp1 = first.find(' '), sp2 = first.rfind(' ');
        req.method = first.substr(0, sp1);
        const std::string target = first.substr(sp1 + 1, sp2 - sp1 - 1);
        const auto q = target.find('?');
        req.path = target.substr(0, q);
        if (q != std::string::npos) req.query = target.substr(q + 1);
        std::size_t at = lineEnd + 2;
        std::size_t length = 0;
        while (at < headerEnd) {
            // The last header's line break is the first half of the blank-line marker, so this
            // search finds an end for every header; stepping past it puts at beyond headerEnd and
            // ends the loop.
            const std::size_t end = data.find("\r\n", at);
            const std::string line = data.substr(at, end - at);
            at = end + 2;
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.erase(0, 1);
            req.headers.emplace_back(line.substr(0, colon), value);
        }
        const std::string len = req.header("Content-Length");
        if (!len.empty()) length = std::stoul(len);
        // The reads above may already have taken in part or all of the body, so it starts with
        // what follows the blank line.
        req.body = data.substr(headerEnd + 4);
        while (req.body.size() < length) {
            if (!waitReadable(fd)) return false;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            req.body.append(buf, static_cast<std::size_t>(n));
        }
        return true;
    }

    static bool sendAll(int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
            // SIGPIPE could end the test process. One send may take only part of the bytes, hence
            // the loop.
            const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    void serve(int fd) {
        RecordedRequest req;
        if (!readRequest(fd, req)) return;
        ScriptedReply reply;
        {
            std::lock_guard lock(mutex_);
            // Recorded before the delay and the action, so dropped and unanswered requests show up
            // in the records too. The reply is copied under the same lock, so scripting the path
            // again does not change one in progress.
            requests_.push_back(req);
            auto it = scripts_.find(req.path);
            reply = it != scripts_.end() ? it->second : default_;
        }
        sleepFor(reply.delayMs);
        // Returning without sending lets the worker close the socket, which the client sees as a
        // broken connection. The delay above applies to a drop as well.
        if (stopping() || reply.action == ScriptedReply::Action::Drop) return;
        if (reply.action == ScriptedReply::Action::NoAnswer) {
            char buf[256];
            // Discards further input and holds the connection open until the client gives up or
            // the server stops.
            while (waitReadable(fd) && ::recv(fd, buf, sizeof buf, 0) > 0) {
            }
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Scripted\r\n";
        for (const auto& [n, v] : reply.headers) head += n + ": " + v + "\r\n";
        if (reply.sendLength)
            head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        if (!sendAll(fd, head)) return;
        // The extra 1 keeps the step above zero and sends an unchunked body in one piece. With
        // chunkBytes 4, a 10-byte body goes out as 4, 4 and 2 bytes with two pauses.
        const std::size_t step = reply.chunkBytes ? reply.chunkBytes : reply.body.size() + 1;
        for (std::size_t at = 0; at < reply.body.size() && !stopping(); at += step) {
            if (at > 0) sleepFor(reply.chunkDelayMs);
            if (!sendAll(fd, std::string_view(reply.body).substr(at, step))) return;
        }
        ::shutdown(fd, SHUT_WR);
    }

    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    // Guards the worker list, scripts, default reply and records; mutable so that const readers
    // can lock it.
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::map<std::string, ScriptedReply> scripts_;
    ScriptedReply default_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace qvtest
