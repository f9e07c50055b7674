#pragma once
// A UDP datagram socket (IPv4). Datagrams are received on a thread of the socket's own and
// posted to the loop, where onData runs with the owner that bound the socket. close(), or
// destroying the socket, stops receiving and drops datagrams not yet delivered; purging the
// owner closes it. The socket never blocks: a send that finds the send buffer full fails.
//
// A flood cannot grow the process: at most kMaxQueued datagrams wait for the loop, and later
// ones are dropped until the loop has taken some. While receiving is off (setReceiving), every
// datagram is read and dropped at once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "runtime/core/Owner.h"

namespace runtime {

class UdpSocket {
  public:
    static constexpr int kMaxQueued = 64;

    UdpSocket();
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    std::function<void(const std::string& bytes, const std::string& address, std::uint16_t port)>
        onData;

    // Binds to an IPv4 address ("0.0.0.0": any) and port (0: any) and starts receiving.
    bool bind(std::uint16_t port = 0, std::string_view address = "0.0.0.0");
    // Sends one datagram to an IPv4 address (dotted quad); binds to any port first if needed.
    bool send(std::string_view bytes, std::string_view address, std::uint16_t port);
    void close();
    bool bound() const { return fd_ >= 0; }
    std::uint16_t localPort() const { return localPort_; }

    // Whether arriving datagrams reach onData (on from bind); off, they are dropped unread.
    void setReceiving(bool receiving);
    bool receiving() const { return flow_->receiving; }
    // Datagrams dropped so far: while not receiving or with the queue full.
    std::uint64_t dropped() const { return flow_->dropped; }

  private:
    struct Token {
        UdpSocket* socket;
    };
    // Shared with the receiving thread and the datagrams posted to the loop.
    struct Flow {
        std::atomic<bool> receiving{true};
        std::atomic<int> queued{0};
        std::atomic<std::uint64_t> dropped{0};
    };
    void receiveLoop(int fd, int wake, std::weak_ptr<Token> token, std::shared_ptr<Flow> flow);
    void deliver(const std::string& bytes, const std::string& address, std::uint16_t port);
    static void purge(OwnerId owner);

    int fd_ = -1;
    int wake_ = -1;  // eventfd that ends the receiving thread
    std::uint16_t localPort_ = 0;
    OwnerId owner_ = kHostOwner;
    std::shared_ptr<Token> token_;
    std::shared_ptr<Flow> flow_ = std::make_shared<Flow>();
    std::thread receiver_;
};

}  // namespace runtime
