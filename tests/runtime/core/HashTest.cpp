/*
 * Checks CRC-32, Adler-32, MD5 and hex output against fixed digests, for text and for bytes that
 * contain zeros.
 */
#include "runtime/core/Hash.h"

#include <gtest/gtest.h>

using namespace runtime;

TEST(Hash, KnownDigests) {
    struct Case {
        const char* text;
        std::uint32_t crc;
        std::uint32_t adler;
        const char* md5;
    };
    const Case cases[] = {
        {"", 0x00000000u, 0x00000001u, "d41d8cd98f00b204e9800998ecf8427e"},
        {"123456789", 0xCBF43926u, 0x091E01DEu, "25f9e794323b453885f5181f1b624d0b"},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u, 0x5BDC0FDAu,
         "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crc32(std::string_view(c.text)), c.crc) << c.text;
        // The same in two runs of bytes.
        const std::string_view text(c.text);
        // The first half's CRC seeds the second: "123456789" splits into "1234" and "56789" and
        // must give the same value as one run. The empty text becomes two empty runs, which leave
        // the seed 0 unchanged.
        const auto half = text.size() / 2;
        EXPECT_EQ(crc32(crc32(0, bytesOf(text.substr(0, half))), bytesOf(text.substr(half))), c.crc)
            << c.text;
        EXPECT_EQ(adler32(std::string_view(c.text)), c.adler) << c.text;
        EXPECT_EQ(md5Hex(std::string_view(c.text)), c.md5) << c.text;
    }
}

TEST(Hash, BinaryBytesIncludingZeros) {
    const std::uint8_t bytes[] = {0, 0xFF, 0, 0x10};
    EXPECT_EQ(toHex(bytes), "00ff0010");
    EXPECT_EQ(md5Hex(ByteView(bytes)).size(), 32u);
    // The shorter view drops only the final 0x10, so hashing must not end at an earlier zero byte.
    EXPECT_NE(crc32(ByteView(bytes)), crc32(ByteView(bytes, 3)));
}
