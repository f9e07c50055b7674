/*
 * Builds small PNG files byte by byte and checks which of them the loader takes. The byte helpers
 * nest: numbers go into chunks, chunks into a header-only file, and the fixture writes the result
 * into a folder made for the test. Refusals are checked by both the empty result and the logged
 * reason, while a write followed by a read back covers an accepted size.
 */
#include "runtime/render/Surface.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/Hash.h"
#include "runtime/core/Log.h"

namespace runtime {
namespace {

namespace fs = std::filesystem;

std::string bigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string chunk(const std::string& type, const std::string& data) {
    // The length counts the data alone, while the CRC covers type and data, as PNG requires. The
    // empty IEND chunk thus has length 0 and a CRC of its four type bytes.
    return bigEndian(std::uint32_t(data.size())) + type + data +
           bigEndian(crc32(std::string_view(type + data)));
}

// The start of a PNG of that size, with no pixel data after the header.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The explicit length 5 keeps the three zero bytes, which would otherwise end the literal.
    const std::string ihdr =
        bigEndian(width) + bigEndian(height) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IEND", "");
}

class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qv_surface_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }
    fs::path dir_;
};

// The header's size is checked before anything is decoded.
TEST_F(SurfaceTest, OversizedOrForeignPngIsRefusedBeforeDecoding) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    // 8192 x 8192 is 67,108,864 pixels. The single row of kMaxPngSide + 1 has few pixels, so it is
    // there for the side limit.
    const Case cases[] = {
        {"20000 x 20000", pngHeader(20000, 20000), "too large to load (20000 x 20000 pixels)"},
        {"one side too long", pngHeader(Surface::kMaxPngSide + 1, 1), "too large"},
        {"too many pixels", pngHeader(8192, 8192), "too large"},
        {"not a PNG", "hello, world, this is text", "not a PNG file"},
        {"cut short", std::string("\x89PNG", 4), "not a PNG file"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Surface::loadPng(write("p.png", c.bytes))) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    LogCapture log;
    EXPECT_FALSE(Surface::loadPng(dir_ / "missing.png"));
    EXPECT_TRUE(log.contains("cannot read PNG"));
}

TEST_F(SurfaceTest, PngOfAllowedSizeLoads) {
    // Unequal sides and unequal colour bytes let a one-way swap of either show up.
    Surface s(3, 2);
    s.setPixel(1, 1, 0xff336699);
    s.markDirty();
    ASSERT_TRUE(s.writePng(dir_ / "small.png"));
    const auto back = Surface::loadPng(dir_ / "small.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixel(1, 1), 0xff336699u);
}

}  // namespace
}  // namespace runtime
