// The time client against time servers on 127.0.0.1 that answer as each test scripts.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/time/ntpTimeUtility.h"
#include "runtime/core/Log.h"
#include "runtime/time/Loop.h"

namespace engine::test {
namespace {

// Whole seconds since 1900, as the packet carries them; the constant below is the same moment in
// milliseconds since 1970, as the client reports it.
constexpr std::uint32_t kSeconds2000 = 0xBC17C200;  // 2000-01-01 00:00 UTC
constexpr double kDate2000 = 946684800000.0;
constexpr std::uint32_t kSeconds2026 = 0xEEDB8348;  // 2026-12-27 12:30 UTC
constexpr double kDate2026 = 1798374600000.0;

// Each value scripts one server's behaviour for its whole life; run() turns it into bytes, delays
// and the choice of sending socket.
enum class Answer {
    Good,        // a server-mode reply echoing the request, 2000-01-01
    Long,        // the same with 20 bytes more (an extension field)
    Short,       // its first 40 bytes
    ClientMode,  // mode 3
    NoTime,      // transmit time 0
    NoEcho,      // an originate time that is not the request's
    Spoofed,     // a good-looking 2026 reply from another port, then the real one
    SpoofOnly,   // only the reply from another port
    Late,        // a good reply 100 ms after the request
    Flooded,     // a flood from another port, the good reply, and a flood again 50 ms later
    Silent,
};

constexpr int kFlood = 2000;

// The port is left at 0, so the system picks a free one and servers can run side by side. The
// caller owns the descriptor and must close it.
int udpSocket() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    return fd;
}

// Asks the socket which port the system gave it, and turns it from network to host byte order.
std::uint16_t portOf(int fd) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

void put32(std::string& p, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// A time server on its own thread: it answers every request as scripted.
class LoopbackTimeServer {
  public:
    // The thread starts in the constructor's body, when all members, both sockets among them, are
    // already built; run() uses them at once.
    explicit LoopbackTimeServer(Answer answer)
        : answer_(answer), fd_(udpSocket()), spoofFd_(udpSocket()) {
        thread_ = std::thread([this] { run(); });
    }
    // The thread is joined before the sockets are closed, so run() never polls or sends on a
    // closed descriptor. It sees the flag after at most one 10 ms poll, plus any reply in
    // progress.
    ~LoopbackTimeServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
        ::close(spoofFd_);
    }
    std::uint16_t port() const { return portOf(fd_); }
    bool floodsDone() const { return floodsDone_; }
    int requests() const { return requests_; }
    // Returns a copy made under the lock, because the server thread may be writing the next
    // request.
    std::string lastRequest() {
        std::lock_guard lock(mutex_);
        return last_;
    }
    ntpTimeUtility::Server server() const { return {"127.0.0.1", port()}; }

  private:
    // The request's transmit stamp, bytes 40 to 47, is copied to the originate field at 24 to 31,
    // the echo by which the client matches a reply to its request. The receive and transmit stamps
    // get the given seconds and a zero fraction. The request must have at least 48 bytes.
    static std::string replyTo(const std::string& request, std::uint32_t seconds) {
        std::string p(48, '\0');
        p[0] = 0x24;  // no leap warning, version 4, server
        p[1] = 2;
        p.replace(24, 8, request.substr(40, 8));
        put32(p, 32, seconds);
        put32(p, 40, seconds);
        return p;
    }
    void sendFrom(int fd, const std::string& bytes, const sockaddr_in& to) {
        ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to);
    }
    // These datagrams have the right length but come from the second socket, so their source port
    // is not the one the client asked.
    void flood(const sockaddr_in& to) {
        for (int i = 0; i < kFlood; ++i) sendFrom(spoofFd_, std::string(48, '\x24'), to);
    }
    void run() {
        std::string buffer(2048, '\0');
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The short wait lets the loop look at stop_ again even when no request comes; a
            // blocking receive would hang the destructor's join.
            if (::poll(&p, 1, 10) <= 0) continue;
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = ::recvfrom(fd_, buffer.data(), buffer.size(), 0,
                                         reinterpret_cast<sockaddr*>(&from), &len);
            if (n <= 0) continue;
            const std::string request = buffer.substr(0, static_cast<std::size_t>(n));
            {
                std::lock_guard lock(mutex_);
                last_ = request;
            }
            // The count goes up after the request is stored and before any reply is sent. A test
            // that sees the new count can read that request, but the answer may still be under
            // way.
            ++requests_;
            // A shorter request is counted but not answered, since replyTo reads its bytes 40 to
            // 47.
            if (request.size() < 48) continue;
            std::string r = replyTo(request, kSeconds2000);
            switch (answer_) {
                case Answer::Good:
                    break;
                case Answer::Long:
                    // The reply grows to 68 bytes; its first 48 stay valid.
                    r += std::string(20, '\x01');
                    break;
                case Answer::Short:
                    r.resize(40);
                    break;
                case Answer::ClientMode:
                    // 0x23 is 00 100 011 in binary: still version 4, but mode 3 in place of 4.
                    r[0] = 0x23;
                    break;
                case Answer::NoTime:
                    // Only the transmit stamp is cleared; the echo stays right, so the missing
                    // time is the one thing wrong.
                    r.replace(40, 8, std::string(8, '\0'));
                    break;
                case Answer::NoEcho:
                    // Flipping the lowest bit of the last originate byte is the smallest possible
                    // mismatch with the request.
                    r[31] = static_cast<char>(r[31] ^ 1);
                    break;
                case Answer::Spoofed:
                case Answer::SpoofOnly:
                    // The false reply echoes the request correctly, so its source port and its
                    // 2026 date are all that tell it from the real one. The pause gives it time to
                    // arrive first.
                    sendFrom(spoofFd_, replyTo(request, kSeconds2026), from);
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                    break;
                case Answer::Late:
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    break;
                case Answer::Flooded:
                    flood(from);
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    break;
                case Answer::Silent:
                    break;
            }
            // SpoofOnly has already sent its datagram from the other socket; here it stays as
            // quiet as Silent.
            if (answer_ != Answer::Silent && answer_ != Answer::SpoofOnly) sendFrom(fd_, r, from);
            if (answer_ == Answer::Flooded) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                flood(from);
                // Set once the second flood has been sent, which does not mean that the client has
                // read it; the test pumps on for a while after seeing it.
                floodsDone_ = true;
            }
        }
    }

    // The answer and the descriptors never change after construction, so both threads read them
    // without a lock. The flags and the counter are atomic, and mutex_ guards last_ alone.
    const Answer answer_;
    const int fd_;
    const int spoofFd_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::atomic<bool> floodsDone_{false};
    std::mutex mutex_;
    std::string last_;
    std::thread thread_;
};

// Two clocks run in these tests. Datagrams travel in real time on the servers' threads, while the
// client's time-outs follow the loop's manual clock and move only when a test advances it.
class NtpClientTest : public ::testing::Test {
  protected:
    std::shared_ptr<ntpTimeUtility> client = std::make_shared<ntpTimeUtility>();
    std::vector<std::string> events;
    runtime::LogCapture log;

    void SetUp() override {
        // The loop is reset before the manual clock is set, so that no timer or posted work of an
        // earlier test is left.
        runtime::Loop::current().reset();
        runtime::Loop::current().useManualClock();
        // Both event types go into one list, so a test can check that exactly one event came, and
        // which.
        for (const char* type : {ntpTimeUtility::NTP_TIME_RECIEVED, ntpTimeUtility::NTP_TIMEOUT})
            client->addEventListener(type,
                                     [this](runtime::Event& e) { events.push_back(e.type()); });
    }
    void TearDown() override {
        // The client is shut down before the loop is reset, while the loop it works with is still
        // in use.
        client->destroyInternals();
        runtime::Loop::current().reset();
    }
    // Runs what the network posted to the loop until `done`, in real time; the clock stays.
    template <class Done>
    static bool pumpUntil(Done done, int maxMs = 5000) {
        // The limit is measured on the steady clock, because the loop's own clock stands still
        // here. On reaching it the function returns false, and the calling test fails instead of
        // hanging.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Advancing by 0 runs what was posted from the network without bringing any time-out
            // nearer.
            runtime::Loop::current().advance(0);
        }
        return true;
    }
    // Always runs for the full time. Tests use it to give an unwanted event or request the chance
    // to appear before they check that none did.
    static void pumpFor(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            runtime::Loop::current().advance(0);
        }
    }
    bool answered() const { return !events.empty(); }
};

TEST_F(NtpClientTest, ListsSevenServersOnPort123) {
    const auto& servers = ntpTimeUtility::timeServers();
    ASSERT_EQ(servers.size(), 7u);
    for (const auto& s : servers) {
        EXPECT_FALSE(s.host.empty());
        EXPECT_EQ(s.port, 123);
    }
    // A new client starts with the same seven servers; the other tests replace them through
    // setServers.
    EXPECT_EQ(ntpTimeUtility().servers().size(), 7u);
}

TEST_F(NtpClientTest, GoodReplyGivesTheServersDate) {
    for (const Answer answer : {Answer::Good, Answer::Long}) {
        SCOPED_TRACE(static_cast<int>(answer));
        events.clear();
        // The client is used again for the second answer, so the date of the first must not count
        // as its result.
        client->latestNTPTime.reset();
        LoopbackTimeServer server(answer);
        client->setServers({server.server()});
        client->initiateUDPTimeRequest();
        EXPECT_FALSE(answered());  // the lookup and the reply come later, on the loop
        ASSERT_TRUE(pumpUntil([&] { return answered(); }));
        EXPECT_EQ(events, std::vector<std::string>{ntpTimeUtility::NTP_TIME_RECIEVED});
        ASSERT_TRUE(client->latestNTPTime);
        EXPECT_DOUBLE_EQ(*client->latestNTPTime, kDate2000);
        const std::string request = server.lastRequest();
        ASSERT_EQ(request.size(), 48u);
        EXPECT_EQ(static_cast<unsigned char>(request[0]), 0x1B);
        // The time-out was stopped: nothing more comes.
        runtime::Loop::current().advance(ntpTimeUtility::kTimeoutMs * 2);
        // Twice the time-out has passed on the manual clock, so a timer left running would have
        // added a second event.
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST_F(NtpClientTest, BadReplyMovesOnToTheNextServerAtOnce) {
    const struct {
        Answer answer;
        const char* logged;
    } rows[] = {
        {Answer::Short, "a reply of 40 bytes"},
        {Answer::ClientMode, "a reply in mode 3"},
        {Answer::NoTime, "a reply without a transmit time"},
        {Answer::NoEcho, "a reply that does not echo the request"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.logged);
        events.clear();
        client->latestNTPTime.reset();
        // The bad server is listed first, so the good one is asked only if the client gives up on
        // the first.
        LoopbackTimeServer bad(row.answer), good(Answer::Good);
        client->setServers({bad.server(), good.server()});
        client->initiateUDPTimeRequest();
        // No time passes on the loop's clock: the bad answer itself sends the client on.
        ASSERT_TRUE(pumpUntil([&] { return answered(); }));
        EXPECT_EQ(events, std::vector<std::string>{ntpTimeUtility::NTP_TIME_RECIEVED});
        // One request each: the client neither asks the bad server again nor asks the good one
        // twice.
        EXPECT_EQ(bad.requests(), 1);
        EXPECT_EQ(good.requests(), 1);
        EXPECT_DOUBLE_EQ(client->latestNTPTime.value_or(0), kDate2000);
        // The log is shared by all rows, but each row looks for a text of its own, so an earlier
        // row cannot satisfy it.
        EXPECT_TRUE(log.contains(row.logged));
    }
}

TEST_F(NtpClientTest, ReplyFromAnotherPortIsDropped) {
    LoopbackTimeServer server(Answer::Spoofed);
    client->setServers({server.server()});
    client->initiateUDPTimeRequest();
    ASSERT_TRUE(pumpUntil([&] { return answered(); }));
    // Pumps on after the answer, so that a second event from the other datagram would show.
    pumpFor(50);
    EXPECT_EQ(events, std::vector<std::string>{ntpTimeUtility::NTP_TIME_RECIEVED});
    EXPECT_DOUBLE_EQ(client->latestNTPTime.value_or(0), kDate2000);  // not the spoofed 2026
    EXPECT_TRUE(log.contains("which was not asked"));

    // A spoof alone neither ends the wait nor moves the client on.
    events.clear();
    LoopbackTimeServer spoofer(Answer::SpoofOnly), good(Answer::Good);
    client->setServers({spoofer.server(), good.server()});
    client->initiateUDPTimeRequest();
    ASSERT_TRUE(pumpUntil([&] { return spoofer.requests() == 1; }));
    // The server counts the request before it sends the false reply, so this time is needed for
    // that reply to arrive and be dropped.
    pumpFor(100);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(good.requests(), 0);
    // Only the time-out of the first server moves the client on to the good one.
    runtime::Loop::current().advance(ntpTimeUtility::kTimeoutMs);
    ASSERT_TRUE(pumpUntil([&] { return answered(); }));
    EXPECT_EQ(good.requests(), 1);
    EXPECT_NE(client->latestNTPTime.value_or(0), kDate2026);
}

// A flood from elsewhere while the client waits costs one warning, not one per datagram; once
// the answer is in, whatever arrives is dropped without a word.
TEST_F(NtpClientTest, FloodsOfUnaskedDatagramsAreDroppedQuietly) {
    // Counts the log lines about unasked datagrams, where contains() could only tell whether there
    // is one.
    const auto warnings = [&] {
        return std::count_if(log.lines().begin(), log.lines().end(), [](const auto& line) {
            return line.message.find("not asked") != std::string::npos;
        });
    };
    LoopbackTimeServer server(Answer::Flooded);
    client->setServers({server.server()});
    client->initiateUDPTimeRequest();
    ASSERT_TRUE(pumpUntil([&] { return answered(); }));
    EXPECT_EQ(events, std::vector<std::string>{ntpTimeUtility::NTP_TIME_RECIEVED});
    EXPECT_DOUBLE_EQ(client->latestNTPTime.value_or(0), kDate2000);
    // The first flood is 2000 datagrams, yet it leaves a single line.
    EXPECT_EQ(warnings(), 1);
    // Long after the last warning, the second flood arrives with no request waiting.
    runtime::Loop::current().advance(ntpTimeUtility::kDropWarningMs * 2);
    ASSERT_TRUE(pumpUntil([&] { return server.floodsDone(); }));
    pumpFor(100);
    // The clock has moved two warning intervals on, so the limit on repeated warnings cannot
    // explain the silence; it comes from no request being open.
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(NtpClientTest, SilentServerTimesOutAfterTenSecondsThenTheNextAnswers) {
    LoopbackTimeServer silent(Answer::Silent), good(Answer::Good);
    client->setServers({silent.server(), good.server()});
    client->initiateUDPTimeRequest();
    ASSERT_TRUE(pumpUntil([&] { return silent.requests() == 1; }));
    // One millisecond short of the time-out the second server must not have been asked. The single
    // millisecond added further down is what sends the client on.
    runtime::Loop::current().advance(ntpTimeUtility::kTimeoutMs - 1);
    pumpFor(50);
    EXPECT_EQ(good.requests(), 0);
    runtime::Loop::current().advance(1);
    ASSERT_TRUE(pumpUntil([&] { return answered(); }));
    EXPECT_EQ(events, std::vector<std::string>{ntpTimeUtility::NTP_TIME_RECIEVED});
    EXPECT_DOUBLE_EQ(client->latestNTPTime.value_or(0), kDate2000);
    // A server that timed out is not tried again once the next one has answered.
    EXPECT_EQ(silent.requests(), 1);
}

TEST_F(NtpClientTest, NoServerAnsweringIsOneClearFailure) {
    LoopbackTimeServer first(Answer::Silent), last(Answer::Silent);
    // The middle one fails its lookup.
    client->setServers({first.server(), {"", 123}, last.server()});
    client->initiateUDPTimeRequest();
    ASSERT_TRUE(pumpUntil([&] { return first.requests() == 1; }));
    // One time-out is enough to get from the first server to the last: the failed lookup between
    // them uses none of the manual clock.
    runtime::Loop::current().advance(ntpTimeUtility::kTimeoutMs);
    ASSERT_TRUE(pumpUntil([&] { return last.requests() == 1; }));
    // The failure is reported only when the whole list is used up, not for each server.
    EXPECT_FALSE(answered());
    runtime::Loop::current().advance(ntpTimeUtility::kTimeoutMs);
    ASSERT_TRUE(pumpUntil([&] { return answered(); }));
    pumpFor(50);
    // More time brings neither a second failure event nor a new round through the list.
    runtime::Loop::current().advance(ntpTimeUtility::kTimeoutMs * 2);
    EXPECT_EQ(events, std::vector<std::string>{ntpTimeUtility::NTP_TIMEOUT});
    EXPECT_FALSE(client->latestNTPTime);  // never a date of 1900
    EXPECT_TRUE(log.contains("cannot look up :123"));
    EXPECT_TRUE(log.contains("network time request failed: no time server answered"));
}

TEST_F(NtpClientTest, DiscardedClientHearsNothingAndFailsAtOnce) {
    LoopbackTimeServer server(Answer::Late);
    client->setServers({server.server()});
    client->initiateUDPTimeRequest();
    // The server has the request but waits 100 ms before it answers, so the client is discarded
    // with the reply still to come.
    ASSERT_TRUE(pumpUntil([&] { return server.requests() == 1; }));
    client->destroyInternals();
    // 200 ms of real time covers the late reply, and the advance after it covers the time-out;
    // neither may reach the listener.
    pumpFor(200);
    runtime::Loop::current().advance(ntpTimeUtility::kTimeoutMs * 2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(client->latestNTPTime);

    // The listeners are still attached after destroyInternals. A new request reports its failure
    // before the call returns, so nothing is pumped before the check.
    client->initiateUDPTimeRequest();
    EXPECT_EQ(events, std::vector<std::string>{ntpTimeUtility::NTP_TIMEOUT});
}

TEST_F(NtpClientTest, ListenerMayDiscardTheClientInsideEitherEvent) {
    // As the controller does: stop listening, destroyInternals, forget it.
    for (const Answer answer : {Answer::Good, Answer::Silent}) {
        SCOPED_TRACE(static_cast<int>(answer));
        LoopbackTimeServer server(answer);
        auto owned = std::make_shared<ntpTimeUtility>();
        // The weak pointer shows whether the client is really freed, without keeping it alive.
        std::weak_ptr<ntpTimeUtility> watch = owned;
        int heard = 0;
        // The test's only strong reference is dropped while the client is still sending the event,
        // so the client must not need that reference to finish the call.
        const auto discard = [&](runtime::Event&) {
            ++heard;
            owned->removeAllEventListeners();
            owned->destroyInternals();
            owned.reset();
        };
        owned->addEventListener(ntpTimeUtility::NTP_TIME_RECIEVED, discard);
        owned->addEventListener(ntpTimeUtility::NTP_TIMEOUT, discard);
        owned->setServers({server.server()});
        owned->initiateUDPTimeRequest();
        ASSERT_TRUE(pumpUntil([&] { return server.requests() == 1; }));
        // The silent server is the only one in the list, so a single time-out ends in NTP_TIMEOUT.
        if (answer == Answer::Silent) runtime::Loop::current().advance(ntpTimeUtility::kTimeoutMs);
        ASSERT_TRUE(pumpUntil([&] { return heard == 1; }));
        EXPECT_TRUE(watch.expired());
        // More real time and another time-out's worth of clock run after the client is gone, so
        // that work still queued for it would come to light.
        pumpFor(30);
        runtime::Loop::current().advance(ntpTimeUtility::kTimeoutMs);
    }
}

}  // namespace
}  // namespace engine::test
