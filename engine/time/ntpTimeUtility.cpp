/*
 * Asks the listed servers one after another until a reply is accepted, then announces the time by
 * an event. tryServer() starts a lookup, onLookup() passes an address to sendRequest(), and
 * onDatagram() or onTimeout() carries on from there. A failed lookup, a rejected reply or a
 * time-out moves on through nextServer(), while a missing socket or a failed send ends the whole
 * request in fail(). index_ holds the place in the list, and awaiting_ with the asked address and
 * port decides which datagrams are looked at.
 */
#include "engine/time/ntpTimeUtility.h"

#include <exception>

#include "engine/time/NTPTimeObject.h"
#include "runtime/core/Log.h"
#include "runtime/net/NameLookup.h"
#include "runtime/net/UdpSocket.h"
#include "runtime/time/Loop.h"
#include "runtime/time/Timer.h"

namespace engine {

namespace {

constexpr std::string_view kTag = "ntpTimeUtility";

}  // namespace

const std::vector<ntpTimeUtility::Server>& ntpTimeUtility::timeServers() {
    static const std::vector<Server> servers{
        {"0.pool.ntp.org"}, {"1.pool.ntp.org"},      {"2.pool.ntp.org"},  {"3.pool.ntp.org"},
        {"time.nist.gov"},  {"time.cloudflare.com"}, {"time.google.com"},
    };
    return servers;
}

ntpTimeUtility::ntpTimeUtility()
    : servers_(timeServers()), socket_(std::make_unique<runtime::UdpSocket>()) {
    socket_->onData = [this](const std::string& bytes, const std::string& address,
                             std::uint16_t port) { onDatagram(bytes, address, port); };
    if (!socket_->bind()) {
        // A null socket marks the client as unusable, and a later request then ends at once in
        // fail().
        socket_.reset();  // the bind failure is logged by the socket
        return;
    }
    socket_->setReceiving(false);  // until a request waits
}

// Defined here because the header only declares the socket and lookup types, and unique_ptr needs
// them complete to delete them.
ntpTimeUtility::~ntpTimeUtility() = default;

std::string ntpTimeUtility::serverName() const {
    // The index stands one past the end once the last server has failed.
    if (index_ >= servers_.size()) return {};
    return servers_[index_].host + ":" + std::to_string(servers_[index_].port);
}

void ntpTimeUtility::initiateUDPTimeRequest() {
    index_ = 0;
    if (!socket_) {
        fail("no socket: the client was discarded or could not bind");
        return;
    }
    tryServer();
}

void ntpTimeUtility::tryServer() {
    // Ends the wait for the previous server first, so that its late answer or its timer cannot
    // disturb this attempt.
    stopWaiting();
    if (index_ >= servers_.size()) {
        fail("no time server answered");
        return;
    }
    // Replacing the handle drops a lookup still in flight.
    lookup_ = runtime::resolveIPv4(
        servers_[index_].host, [this](const std::vector<std::string>& addresses,
                                      const std::string& error) { onLookup(addresses, error); });
}

void ntpTimeUtility::onLookup(const std::vector<std::string>& addresses, const std::string& error) {
    lookup_.reset();
    if (addresses.empty()) {
        nextServer("cannot look up " + serverName() + ": " + error);
        return;
    }
    // Only the last address found is tried; if it stays silent, the next server follows, not
    // another address of this one.
    sendRequest(addresses.back());
}

void ntpTimeUtility::sendRequest(const std::string& address) {
    if (!socket_) {
        fail("no socket: the client was discarded");
        return;
    }
    std::string request;
    try {
        request = NTPTimeObject().createNTPRequest();
    } catch (const std::exception& e) {
        fail(std::string("cannot build a request: ") + e.what());
        return;
    }
    const std::uint16_t port = servers_[index_].port;
    // Receiving starts before the send, so that a quick answer is not dropped unread. If the send
    // fails, fail() turns it off again.
    socket_->setReceiving(true);
    if (!socket_->send(request, address, port)) {
        fail("cannot send a request to " + serverName());
        return;
    }
    awaiting_ = true;
    askedAddress_ = address;
    askedPort_ = port;
    // The 8 bytes from offset 40. A server copies them to offset 24 of its reply, where
    // rejection() compares them.
    requestStamp_ = request.substr(NTPTimeObject::kTransmitOffset, 8);
    if (!timeout_) {
        timeout_ = std::make_shared<runtime::Timer>(kTimeoutMs, 1);
        timeout_->addEventListener(runtime::TimerEvent::TIMER,
                                   [this](runtime::Event&) { onTimeout(); });
    }
    // The timer is shared by all attempts and restarted here, so each server has the full 10000 ms
    // from its own request; the lookup does not count towards it.
    timeout_->reset();
    timeout_->start();
}

void ntpTimeUtility::onTimeout() {
    nextServer("no answer from " + serverName());
}

std::string ntpTimeUtility::rejection(const std::string& bytes) const {
    // Checked first, because the decoder takes exactly 48 bytes and the comparison below needs
    // bytes 24 to 31. Of a longer reply, say 68 bytes, the first 48 are read.
    if (bytes.size() < NTPTimeObject::kPacketSize)
        return "a reply of " + std::to_string(bytes.size()) + " bytes";
    NTPTimeObject reply;
    reply.populateObjectFromBA(std::string_view(bytes).substr(0, NTPTimeObject::kPacketSize));
    if (reply.mode != NTPTimeObject::kServerMode)
        return "a reply in mode " + std::to_string(reply.mode);
    if (reply.transmitTimestamp == 0) return "a reply without a transmit time";
    // Tells the answer to this request from a late one to an earlier request to the same server.
    if (bytes.compare(NTPTimeObject::kOriginateOffset, 8, requestStamp_) != 0)
        return "a reply that does not echo the request";
    return {};
}

void ntpTimeUtility::onDatagram(const std::string& bytes, const std::string& address,
                                std::uint16_t port) {
    // The sender is checked before the contents, so a datagram from elsewhere cannot cost the
    // asked server its turn.
    if (!awaiting_ || address != askedAddress_ || port != askedPort_) {
        warnDropped(address, port);
        return;
    }
    if (const std::string why = rejection(bytes); !why.empty()) {
        nextServer(why + " from " + serverName());
        return;
    }
    NTPTimeObject reply;
    reply.populateObjectFromBA(std::string_view(bytes).substr(0, NTPTimeObject::kPacketSize));
    // The wait ends and the time is stored before the event goes out, so a listener can read
    // latestNTPTime or start a new request at once.
    stopWaiting();
    latestNTPTime = reply.getLocalizedTimeserverDate();
    index_ = 0;
    // A listener may discard this client; keep it alive until the dispatch is over.
    const auto self = shared_from_this();
    dispatchEvent(runtime::Event(NTP_TIME_RECIEVED));
}

void ntpTimeUtility::nextServer(const std::string& why) {
    // The caller has already put the server's name into the text, so the index may move on below.
    runtime::logWarning(kTag, why);
    ++index_;
    tryServer();
}

// The wait and the lookup are cleared before the event, so a listener can start again from it. The
// client may be gone when this returns, so callers return without touching a member.
void ntpTimeUtility::fail(const std::string& why) {
    stopWaiting();
    lookup_.reset();
    runtime::logError(kTag, "network time request failed: " + why);
    const auto self = shared_from_this();
    dispatchEvent(runtime::Event(NTP_TIMEOUT));
}

void ntpTimeUtility::warnDropped(const std::string& address, std::uint16_t port) {
    // Counted before the time check, so that silent drops reach the next warning. With drops at 0,
    // 3000, 9000 and 12000 ms, the first is reported alone and the last as 3 datagrams.
    ++droppedSinceWarning_;
    const double now = runtime::Loop::current().msSinceStart();
    if (lastDropWarning_ && now - *lastDropWarning_ < kDropWarningMs) return;
    const std::string from = address + ":" + std::to_string(port);
    runtime::logWarning(kTag, droppedSinceWarning_ == 1
                                  ? "dropped a datagram from " + from + ", which was not asked"
                                  : "dropped " + std::to_string(droppedSinceWarning_) +
                                        " datagrams which were not asked, the last from " + from);
    lastDropWarning_ = now;
    droppedSinceWarning_ = 0;
}

void ntpTimeUtility::stopWaiting() {
    awaiting_ = false;
    if (socket_) socket_->setReceiving(false);
    if (timeout_) timeout_->stop();
}

void ntpTimeUtility::destroyInternals() {
    // Must come first, while the timer and the socket it stops still exist.
    stopWaiting();
    timeout_.reset();
    if (socket_) socket_->close();
    socket_.reset();
    lookup_.reset();
}

}  // namespace engine
