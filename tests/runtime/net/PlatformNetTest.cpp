// Opening links, name lookups and UDP datagrams.
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/core/Owner.h"
#include "runtime/net/NameLookup.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/net/UdpSocket.h"
#include "testing/LoopPump.h"

using namespace runtime;

// Uses a manual clock and turns on the recording of opened links. The list of recorded links is
// global and is cleared here so that it starts empty for each test.
class PlatformNetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Loop::current().useManualClock();
        setOpenUrlRecording(true);
        clearRecordedUrls();
    }
    void TearDown() override { Loop::current().reset(); }
};

TEST_F(PlatformNetTest, OpenUrlRecordsAcceptedLinksOnly) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The upper-case FILE: shows that the scheme is matched without regard to case. Text that
    // looks like a command-line option, has no scheme or contains a line break is refused, while
    // an unfamiliar scheme is accepted.
    const Case cases[] = {
        {"https://example.com/more?a=1", true},
        {"mailto:list@example.com?subject=Hi", true},
        {"meepstore://details?id=com.x", true},
        {"file:///etc/passwd", false},
        {"FILE:/x", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"no-scheme", false},
        {"", false},
        {"https://a\n.com", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(openUrl(c.url), c.accepted) << c.url;
        if (c.accepted) expected.push_back(c.url);
    }
    // Compares the whole list, so a refused link that was recorded anyway, a changed link or a
    // different order would fail.
    EXPECT_EQ(recordedUrls(), expected);
}

TEST_F(PlatformNetTest, ResolvesLocalhostAndReportsFailures) {
    std::vector<std::string> addresses;
    std::string error;
    bool answered = false;
    // The returned handle has to be kept: dropping it cancels the answer, as
    // DroppedLookupNeverAnswers shows.
    auto lookup = resolveIPv4("localhost", [&](const auto& a, const auto& e) {
        addresses = a;
        error = e;
        answered = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    EXPECT_TRUE(error.empty());
    ASSERT_FALSE(addresses.empty());
    EXPECT_EQ(addresses.back(), "127.0.0.1");

    answered = false;
    // An empty name is answered through the callback like other lookups, with no addresses and an
    // error text, so callers have one path for failures.
    auto empty = resolveIPv4("", [&](const auto& a, const auto& e) {
        addresses = a;
        error = e;
        answered = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    EXPECT_TRUE(addresses.empty());
    EXPECT_FALSE(error.empty());
}

TEST_F(PlatformNetTest, DroppedLookupNeverAnswers) {
    bool answered = false;
    auto lookup = resolveIPv4("127.0.0.1", [&](const auto&, const auto&) { answered = true; });
    // Dropped before the loop has been pumped, so even a lookup that has already finished must not
    // call back. The callback refers to a local of the test.
    lookup.reset();
    pumpFor(100);
    EXPECT_FALSE(answered);
}

TEST_F(PlatformNetTest, DatagramsArriveOnTheLoopWithTheirSender) {
    UdpSocket server, client;
    // Port 0 lets the system pick a free port, so test runs do not collide; localPort() then tells
    // which one it was.
    ASSERT_TRUE(server.bind(0, "127.0.0.1"));
    ASSERT_NE(server.localPort(), 0);
    std::vector<std::string> got;
    std::uint16_t fromPort = 0;
    // Runs on the loop, inside pumpUntil(), and so may change the test's locals without a lock.
    server.onData = [&](const std::string& bytes, const std::string& address, std::uint16_t port) {
        got.push_back(bytes);
        EXPECT_EQ(address, "127.0.0.1");
        fromPort = port;
    };
    ASSERT_TRUE(client.bind(0, "127.0.0.1"));
    // Nearly all of the packet is zero bytes. Treating it as a C string would cut it after the
    // first byte, so this checks that the length is carried along.
    std::string packet(48, '\0');
    packet[0] = 0x1B;
    ASSERT_TRUE(client.send(packet, "127.0.0.1", server.localPort()));
    ASSERT_TRUE(client.send("second", "127.0.0.1", server.localPort()));
    ASSERT_TRUE(pumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0], packet);
    EXPECT_EQ(got[1], "second");
    EXPECT_EQ(fromPort, client.localPort());
    // A reply comes back the same way.
    std::string reply;
    client.onData = [&](const std::string& b, const std::string&, std::uint16_t) { reply = b; };
    // Answers to the port that came with the datagram, which must be the client's bound port for
    // the reply to arrive.
    ASSERT_TRUE(server.send("pong", "127.0.0.1", fromPort));
    ASSERT_TRUE(pumpUntil([&] { return !reply.empty(); }));
    EXPECT_EQ(reply, "pong");
}

TEST_F(PlatformNetTest, ClosedSocketDeliversNothingMore) {
    UdpSocket server, client;
    ASSERT_TRUE(server.bind(0, "127.0.0.1"));
    int count = 0;
    server.onData = [&](const std::string&, const std::string&, std::uint16_t) { ++count; };
    ASSERT_TRUE(client.send("x", "127.0.0.1", server.localPort()));
    pumpFor(20);  // may or may not have been received; not yet delivered if not pumped
    server.close();
    EXPECT_FALSE(server.bound());
    // Discards a possible delivery of "x" before the close. Only what arrives after the close
    // counts from here on.
    count = 0;
    // The client has never been bound; sending does not require it.
    ASSERT_TRUE(client.send("y", "127.0.0.1", 9));  // nobody there: sending still works
    pumpFor(50);
    EXPECT_EQ(count, 0);
    // An address that does not parse makes send() return false.
    EXPECT_FALSE(client.send("z", "not-an-address", 123));
}

// A flood that the loop does not keep up with: no more than kMaxQueued datagrams wait for it.
TEST_F(PlatformNetTest, DatagramsWaitingForTheLoopAreCapped) {
    UdpSocket server, client;
    ASSERT_TRUE(server.bind(0, "127.0.0.1"));
    int delivered = 0;
    server.onData = [&](const std::string&, const std::string&, std::uint16_t) { ++delivered; };
    ASSERT_TRUE(client.bind(0, "127.0.0.1"));
    // Results are ignored, because single sends may fail or be lost in a flood; the test needs
    // only enough datagrams to overfill the queue.
    for (int i = 0; i < 2000; ++i) (void)client.send("flood", "127.0.0.1", server.localPort());
    // The loop stays still while the socket's thread reads the flood.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls without pumping, since a turn of the loop would empty the queue. The time limit keeps
    // the test from hanging if nothing is ever dropped.
    while (server.dropped() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Gives the thread time to read what is left of the flood while the queue is still full.
    // Otherwise late datagrams could be queued during the pump, pushing the count over the cap or
    // disturbing the check for "after".
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pumpFor(20);
    EXPECT_GT(server.dropped(), 0u);
    EXPECT_GT(delivered, 0);
    EXPECT_LE(delivered, UdpSocket::kMaxQueued);
    // Once the loop has taken them, datagrams flow again.
    delivered = 0;
    // The count was reset to 0, so reaching 1 shows that delivering the queued datagrams made room
    // again.
    ASSERT_TRUE(client.send("after", "127.0.0.1", server.localPort()));
    EXPECT_TRUE(pumpUntil([&] { return delivered == 1; }));
}

// With receiving off nothing reaches onData, not even what was already on its way to the loop.
TEST_F(PlatformNetTest, DatagramsAreDroppedWhileReceivingIsOff) {
    UdpSocket server, client;
    ASSERT_TRUE(server.bind(0, "127.0.0.1"));
    EXPECT_TRUE(server.receiving());
    std::vector<std::string> got;
    server.onData = [&](const std::string& b, const std::string&, std::uint16_t) {
        got.push_back(b);
    };
    ASSERT_TRUE(client.send("posted", "127.0.0.1", server.localPort()));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // read, not yet delivered
    server.setReceiving(false);
    ASSERT_TRUE(client.send("unread", "127.0.0.1", server.localPort()));
    // Two drops are expected: "posted", which was read but still waiting for the loop, and
    // "unread", which arrived with receiving off. Both count in dropped().
    EXPECT_TRUE(pumpUntil([&] { return server.dropped() == 2; }));
    pumpFor(20);
    EXPECT_TRUE(got.empty());
    server.setReceiving(true);
    ASSERT_TRUE(client.send("wanted", "127.0.0.1", server.localPort()));
    ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
    // Just the third datagram arrives; the two dropped ones are not kept for later when receiving
    // is turned on again.
    EXPECT_EQ(got, std::vector<std::string>{"wanted"});
}

TEST_F(PlatformNetTest, PurgingTheOwnerClosesItsSockets) {
    const OwnerId module = newOwnerId();
    UdpSocket socket;
    {
        // The socket object is created outside the scope and only bind() runs inside, so the owner
        // is the one current at bind(). Purging it closes the socket while the object itself lives
        // on.
        OwnerScope scope(module);
        ASSERT_TRUE(socket.bind(0, "127.0.0.1"));
    }
    purgeOwner(module);
    EXPECT_FALSE(socket.bound());
}
