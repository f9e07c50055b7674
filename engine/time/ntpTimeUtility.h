#pragma once
// A network time client: looks a time server up by name, sends it one 48-byte request over
// UDP and reports the server's time as a date, trying a fixed list of servers in turn. Lookups
// and datagrams arrive on the loop; nothing here waits on the network.
//
// A reply counts only when it comes from the address and port just asked, is 48 bytes or
// more, is in server mode, carries a transmit time and echoes the request's transmit time as
// its originate time. Anything else from that server moves on to the next one; datagrams from
// anywhere else are dropped, with at most one warning every kDropWarningMs. While no request
// waits, the socket drops whatever arrives unread. Must be owned by a std::shared_ptr.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/events/EventDispatcher.h"

namespace runtime {
class NameLookup;
class Timer;
class UdpSocket;
}  // namespace runtime

namespace engine {

// The names are fixed as written (the class in lower case, NTP_TIME_RECIEVED and its event type
// "ntp_time_recieved" so spelt); do not correct them.
class ntpTimeUtility : public runtime::EventDispatcher {
  public:
    static constexpr const char* NTP_TIME_RECIEVED = "ntp_time_recieved";
    static constexpr const char* NTP_TIMEOUT = "ntp_timeout";
    static constexpr std::uint16_t kPort = 123;
    static constexpr double kTimeoutMs = 10000;
    static constexpr double kDropWarningMs = 10000;

    struct Server {
        std::string host;
        std::uint16_t port = kPort;
    };
    // The seven public servers, in the order they are tried.
    static const std::vector<Server>& timeServers();

    // Binds the socket to any local address and port; it receives from now on.
    ntpTimeUtility();
    ~ntpTimeUtility() override;

    // Starts again at the first server. Ends with NTP_TIME_RECIEVED or NTP_TIMEOUT.
    void initiateUDPTimeRequest();
    // Stops the time-out, closes the socket and drops the lookup; the client is not used again.
    void destroyInternals();

    // The servers to try (tests point the client at their own).
    void setServers(std::vector<Server> servers) { servers_ = std::move(servers); }
    const std::vector<Server>& servers() const { return servers_; }

    // The server's transmit time of the last accepted reply, in ms since 1970 UTC.
    std::optional<double> latestNTPTime;

  private:
    void tryServer();
    void onLookup(const std::vector<std::string>& addresses, const std::string& error);
    void sendRequest(const std::string& address);
    void onTimeout();
    void onDatagram(const std::string& bytes, const std::string& address, std::uint16_t port);
    // Why the asked server's datagram is no reply; empty when it is a good one.
    std::string rejection(const std::string& bytes) const;
    void nextServer(const std::string& why);
    void fail(const std::string& why);
    void stopWaiting();
    void warnDropped(const std::string& address, std::uint16_t port);
    std::string serverName() const;

    std::vector<Server> servers_;
    std::size_t index_ = 0;
    std::unique_ptr<runtime::UdpSocket> socket_;
    std::unique_ptr<runtime::NameLookup> lookup_;
    std::shared_ptr<runtime::Timer> timeout_;

    // The request under way: where it went and the transmit stamp it carried.
    bool awaiting_ = false;
    std::string askedAddress_;
    std::uint16_t askedPort_ = 0;
    std::string requestStamp_;

    // Unasked datagrams: when the last warning went out, and how many were dropped since.
    std::optional<double> lastDropWarning_;
    std::uint64_t droppedSinceWarning_ = 0;
};

}  // namespace engine
