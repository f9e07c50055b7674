/*
 * Checks the 48-byte network time packet in both directions. Replies built by hand are decoded
 * into header fields, stamps in seconds since 1900 and a date in milliseconds since 1970; a
 * request and single stamps are encoded back into bytes. An object moves one way only: it can
 * write a request until it is populated, and it gives a date only after that. Both wrong orders
 * must throw.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/time/NTPTimeObject.h"
#include "runtime/time/Loop.h"

namespace engine::test {
namespace {

// Bytes that are not named stay zero. The index is not checked, so it must be below kPacketSize.
std::string packet(std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
    std::string p(NTPTimeObject::kPacketSize, '\0');
    for (const auto& [at, value] : bytes) p[at] = static_cast<char>(value);
    return p;
}

// A server reply: header byte, stratum and the transmit stamp's 8 bytes.
std::string reply(std::uint8_t header, std::uint8_t stratum, std::uint32_t seconds,
                  std::uint32_t fraction) {
    std::string p = packet({{0, header}, {1, stratum}});
    // The most significant byte goes first, with shifts of 24, 16, 8 and 0: 0x83AA7E80 puts 83 AA
    // 7E 80 in bytes 40 to 43. The fraction follows in bytes 44 to 47.
    for (int i = 0; i < 4; ++i) {
        p[40 + i] = static_cast<char>(seconds >> (24 - 8 * i));
        p[44 + i] = static_cast<char>(fraction >> (24 - 8 * i));
    }
    return p;
}

struct DecodeRow {
    const char* name;
    std::string bytes;
    double dateMs;
    unsigned leap, version, mode, stratum;
};

TEST(NTPTimeObject, DecodesRepliesToDates) {
    // Dates are the stamp less the 2208988800 seconds from 1900 to 1970. 0xBC17C200 is 3155673600,
    // which leaves 946684800 s, and the fraction 0x80000000 adds 500 ms. A stamp whose top bit is
    // clear counts from 2036: 1 becomes 4294967297, less 2208988800, which is 2085978497 s.
    const DecodeRow rows[] = {
        {"1970", reply(0x24, 2, 0x83AA7E80, 0), 0, 0, 4, 4, 2},
        {"2000 and a half second", reply(0x1C, 1, 0xBC17C200, 0x80000000), 946684800500.0, 0, 3, 4,
         1},
        {"2026", reply(0x24, 3, 0xEEDB8348, 0), 1798374600000.0, 0, 4, 4, 3},
        {"last second of era 0", reply(0x24, 2, 0xFFFFFFFF, 0), 2085978495000.0, 0, 4, 4, 2},
        {"era 1 begins", reply(0x24, 2, 0x00000001, 0), 2085978497000.0, 0, 4, 4, 2},
        {"era 1 top", reply(0x24, 2, 0x7FFFFFFF, 0), 4233462143000.0, 0, 4, 4, 2},
        {"lowest era 0 stamp", reply(0x24, 2, 0x80000000, 0), -61505152000.0, 0, 4, 4, 2},
        {"leap second ahead", reply(0x64, 2, 0x83AA7E80, 0), 0, 1, 4, 4, 2},
        {"leap second behind", reply(0xA4, 2, 0x83AA7E80, 0), 0, 2, 4, 4, 2},
        {"alarm, unsynchronised", reply(0xE4, 16, 0x83AA7E80, 0), 0, 3, 4, 4, 16},
        {"kiss of death", reply(0x24, 0, 0x83AA7E80, 0), 0, 0, 4, 4, 0},
    };
    for (const DecodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        NTPTimeObject o;
        ASSERT_TRUE(o.populateObjectFromBA(row.bytes));
        EXPECT_DOUBLE_EQ(o.getLocalizedTimeserverDate(), row.dateMs);
        // The header byte holds two bits of leap, three of version and three of mode. 0x64 is 01
        // 100 100 in binary: leap 1, version 4, mode 4.
        EXPECT_EQ(o.leapIndicator, row.leap);
        EXPECT_EQ(o.version, row.version);
        EXPECT_EQ(o.mode, row.mode);
        EXPECT_EQ(o.stratum, row.stratum);
    }
}

// The four stamps differ by a second each, so a field read from a neighbour's offset shows up.
TEST(NTPTimeObject, DecodesEveryHeaderField) {
    const std::string bytes = packet({
        {0, 0x24},  {1, 2},     {2, 10},    {3, 0xEC},               // precision -20
        {4, 0x00},  {5, 0x01},  {6, 0x80},  {7, 0x00},               // 1.5 s
        {8, 0x01},  {9, 0x00},  {10, 0x00}, {11, 0x01},              // 256 s + 2^-16
        {12, 'G'},  {13, 'P'},  {14, 'S'},  {15, 0},                 // identifier
        {16, 0x83}, {17, 0xAA}, {18, 0x7E}, {19, 0x80},              // reference
        {24, 0x83}, {25, 0xAA}, {26, 0x7E}, {27, 0x81}, {28, 0x40},  // originate
        {32, 0x83}, {33, 0xAA}, {34, 0x7E}, {35, 0x82},              // receive
        {40, 0x83}, {41, 0xAA}, {42, 0x7E}, {43, 0x83}, {44, 0xC0},  // transmit
    });
    NTPTimeObject o;
    ASSERT_TRUE(o.populateObjectFromBA(bytes));
    EXPECT_EQ(o.pollInterval, 10u);
    // The precision is kept as the raw unsigned byte: 0xEC reads as 236, not as -20.
    EXPECT_EQ(o.precision, 236u);
    // Both root values are fixed point with 16 bits after the point: 0x00018000 is 1 + 32768 /
    // 65536 = 1.5.
    EXPECT_DOUBLE_EQ(o.rootDelay, 1.5);
    EXPECT_DOUBLE_EQ(o.rootDispersion, 256 + 1 / 65536.0);
    EXPECT_EQ(o.referenceIdentifier, "GPS");
    EXPECT_DOUBLE_EQ(o.referenceTimestamp, 2208988800.0);
    EXPECT_DOUBLE_EQ(o.originateTimestamp, 2208988801.25);
    EXPECT_DOUBLE_EQ(o.receiveTimestamp, 2208988802.0);
    EXPECT_DOUBLE_EQ(o.transmitTimestamp, 2208988803.75);
    // The date comes from the transmit stamp, not the other three: 2208988803.75 - 2208988800 =
    // 3.75 s.
    EXPECT_DOUBLE_EQ(o.getLocalizedTimeserverDate(), 3750);
}

TEST(NTPTimeObject, IdentifierIsTextEvenWhenItsBytesAreNot) {
    NTPTimeObject o;
    ASSERT_TRUE(o.populateObjectFromBA(packet({{12, 0xC0}, {13, 0xA8}, {14, 0x00}, {15, 0x01}})));
    // C0 and A8 are not valid UTF-8 here, so each becomes the replacement character EF BF BD. The
    // text ends at the zero byte, and the 01 after it is left out.
    EXPECT_EQ(o.referenceIdentifier, "\xEF\xBF\xBD\xEF\xBF\xBD");
    ASSERT_TRUE(o.populateObjectFromBA(packet({{12, 0xC3}, {13, 0xA9}, {14, 'x'}, {15, 'y'}})));
    // C3 A9 is a valid two-byte character and passes through unchanged.
    EXPECT_EQ(o.referenceIdentifier, "\xC3\xA9xy");
}

TEST(NTPTimeObject, OtherLengthsLeaveThePacketUnfilled) {
    // An empty input, one byte too few and one too many: the length must match exactly.
    for (const std::size_t size : {std::size_t{0}, std::size_t{47}, std::size_t{49}}) {
        SCOPED_TRACE(size);
        NTPTimeObject o;
        EXPECT_FALSE(o.populateObjectFromBA(std::string(size, '\x24')));
        EXPECT_FALSE(o.populated());
        // A refused packet leaves the starting values, version 3 and mode 0, although its bytes of
        // 0x24 would give 4 and 4.
        EXPECT_EQ(o.version, 3u);
        EXPECT_EQ(o.mode, 0u);
        try {
            (void)o.getLocalizedTimeserverDate();
            FAIL() << "a date from an unfilled packet";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "You must first populate the data using populateObjectFromBA");
        }
    }
}

TEST(NTPTimeObject, RequestIsClientModeStampedNow) {
    NTPTimeObject o;
    const double before = runtime::Loop::wallClockMs();
    const std::string r = o.createNTPRequest();
    const double after = runtime::Loop::wallClockMs();
    ASSERT_EQ(r.size(), 48u);
    // 0x1B is 00 011 011 in binary: leap 0, version 3, mode 3 for a client.
    EXPECT_EQ(static_cast<unsigned char>(r[0]), 0x1B);
    EXPECT_EQ(r.substr(1, 39), std::string(39, '\0'));
    EXPECT_EQ(o.mode, 3u);
    const double sent =
        NTPTimeObject::decodeTimestamp(reinterpret_cast<const unsigned char*>(r.data()) + 40) *
            1000 -
        NTPTimeObject::kMs1900To1970;
    // The stamp must lie between the two clock readings, with 1 ms of slack for rounding in the
    // conversion.
    EXPECT_GE(sent, before - 1);
    EXPECT_LE(sent, after + 1);

    NTPTimeObject filled;
    ASSERT_TRUE(filled.populateObjectFromBA(reply(0x24, 2, 0x83AA7E80, 0)));
    try {
        (void)filled.createNTPRequest();
        FAIL() << "a request from a filled packet";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "You can only create a request before the object is populated");
    }
}

TEST(NTPTimeObject, StampsEncodeBigEndianSecondsAndFraction) {
    struct Row {
        double seconds;
        std::array<unsigned char, 8> bytes;
    };
    // The fraction counts in 2^-32 s, so .5 gives a first byte of 0x80 and .25 gives 0x40. In the
    // last row 2^32 + 5 wraps to 5, and decoding adds 2^32 again because the top bit is clear.
    const Row rows[] = {
        {2208988800.5, {0x83, 0xAA, 0x7E, 0x80, 0x80, 0, 0, 0}},
        {3155673600.25, {0xBC, 0x17, 0xC2, 0x00, 0x40, 0, 0, 0}},
        {4294967296.0 + 5.75, {0, 0, 0, 5, 0xC0, 0, 0, 0}},  // after 2036: the next era
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);
        std::array<unsigned char, 8> out{};
        NTPTimeObject::encodeTimestamp(row.seconds, out.data());
        EXPECT_EQ(out, row.bytes);
        EXPECT_DOUBLE_EQ(NTPTimeObject::decodeTimestamp(out.data()), row.seconds);
    }
}

}  // namespace
}  // namespace engine::test
