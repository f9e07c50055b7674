/*
 * Receives datagrams on a thread per bound socket and delivers them on the loop. receiveLoop waits
 * on the socket and on an eventfd, and posts each accepted datagram with a weak Token and the
 * shared Flow. The Token tells a posted datagram whether its binding still exists; the Flow
 * carries the receiving switch and the counters between the two threads. close() expires the
 * Token, wakes and joins the thread, and only then releases the descriptors.
 */
#include "runtime/net/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "runtime/core/Log.h"
#include "runtime/net/NetWorkers.h"

namespace runtime {

namespace {

constexpr std::string_view kTag = "udp";

// Used without a lock, so sockets must be created, destroyed and purged on one thread.
std::set<UdpSocket*>& liveSockets() {
    static std::set<UdpSocket*> sockets;
    return sockets;
}

bool toAddress(std::string_view text, std::uint16_t port, sockaddr_in& out) {
    out = {};
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    return ::inet_pton(AF_INET, std::string(text).c_str(), &out.sin_addr) == 1;
}

}  // namespace

UdpSocket::UdpSocket() {
    static const int purger = addOwnerPurger(&UdpSocket::purge);
    (void)purger;
    liveSockets().insert(this);
}

UdpSocket::~UdpSocket() {
    close();
    liveSockets().erase(this);
}

void UdpSocket::purge(OwnerId owner) {
    for (UdpSocket* s : liveSockets()) {
        if (s->owner_ != owner || !s->bound()) continue;
        s->close();
        s->onData = nullptr;
    }
}

bool UdpSocket::bind(std::uint16_t port, std::string_view address) {
    // An earlier binding is given up first, and stays given up when the new one fails.
    close();
    sockaddr_in addr;
    if (!toAddress(address, port, addr)) {
        logError(kTag, "not an IPv4 address: " + std::string(address));
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        logError(kTag, std::string("cannot bind: ") + std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return false;
    }
    // With port 0 the system picks the port, and getsockname tells which one it took.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    fd_ = fd;
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    localPort_ = ntohs(addr.sin_port);
    owner_ = currentOwner();
    token_ = std::make_shared<Token>(Token{this});
    // A new Flow starts with receiving on and no drops counted. Datagrams of an earlier binding
    // that still wait on the loop go on counting in their own Flow.
    flow_ = std::make_shared<Flow>();
    receiver_ =
        std::thread(&UdpSocket::receiveLoop, this, fd_, wake_, std::weak_ptr<Token>(token_), flow_);
    return true;
}

bool UdpSocket::send(std::string_view bytes, std::string_view address, std::uint16_t port) {
    if (!bound() && !bind()) return false;
    sockaddr_in to;
    if (!toAddress(address, port, to)) {
        logError(kTag, "not an IPv4 address: " + std::string(address));
        return false;
    }
    const ssize_t n =
        ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (n == static_cast<ssize_t>(bytes.size())) return true;
    logError(kTag, std::string("send failed: ") + std::strerror(errno));
    return false;
}

void UdpSocket::close() {
    if (fd_ < 0) return;
    token_.reset();
    // An eventfd takes writes of 8 bytes, hence the 64-bit value.
    const std::uint64_t one = 1;
    if (::write(wake_, &one, sizeof one) < 0) logError(kTag, "cannot wake the receiver");
    // The thread polls both descriptors until it ends. Closing them before the join could let
    // their numbers be reused while it still waits on them.
    receiver_.join();
    ::close(fd_);
    ::close(wake_);
    fd_ = wake_ = -1;
    localPort_ = 0;
}

void UdpSocket::setReceiving(bool receiving) {
    flow_->receiving = receiving;
}

// Runs on the socket's thread; touches only its arguments.
void UdpSocket::receiveLoop(int fd, int wake, std::weak_ptr<Token> token,
                            std::shared_ptr<Flow> flow) {
    // Larger than the biggest UDP payload over IPv4, 65507 bytes, so no datagram is cut.
    std::string buffer(65536, '\0');
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(fd, buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &len);
        // A length of 0 is a valid empty datagram and goes on to delivery.
        if (n < 0) continue;
        // This thread alone raises queued and the loop lowers it, so the count cannot pass
        // kMaxQueued: with 63 waiting one more is posted, and the next is dropped unless the loop
        // has run one.
        if (!flow->receiving || flow->queued >= kMaxQueued) {
            ++flow->dropped;
            continue;
        }
        ++flow->queued;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
        net::postToLoop([token, flow, bytes = buffer.substr(0, static_cast<std::size_t>(n)),
                         address = std::string(text), port = ntohs(from.sin_port)] {
            --flow->queued;
            // Receiving may have been switched off while the datagram waited, so it is tested
            // again and the drop counted.
            if (!flow->receiving) {
                ++flow->dropped;
                return;
            }
            if (auto t = token.lock()) t->socket->deliver(bytes, address, port);
        });
    }
}

void UdpSocket::deliver(const std::string& bytes, const std::string& address, std::uint16_t port) {
    if (!onData) return;
    OwnerScope scope(owner_);
    auto fn = onData;  // the callback may close or destroy the socket
    // No member may be used after this call, since the socket may be gone by then.
    fn(bytes, address, port);
}

}  // namespace runtime
