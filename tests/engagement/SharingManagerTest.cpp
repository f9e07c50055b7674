// Sharing: the share text with the store link, the picture written as a JPEG into the
// documents folder and handed to the share sheet, and a write that fails.
#include "engagement/SharingManager.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hostbase/NativeExtension.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/StorageRoots.h"
#include "services/TrackingManager.h"
#include "testing/FakeExtension.h"

namespace engagement {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The pixels are held as three bytes each, row after row with no padding between rows.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    // The colour at a point, as 0xRRGGBB.
    std::uint32_t at(int x, int y) const {
        // At width 40 the point (35, 15) begins at byte (15 * 40 + 35) * 3 = 1905. Nothing checks
        // the range, so x and y must lie inside the picture.
        const auto* p = &rgb[(std::size_t(y) * width + x) * 3];
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
};

// Returns nothing when the file is missing or is not a readable JPEG. A missing file gives no
// bytes, and reading the header then fails.
std::optional<Decoded> decodeJpeg(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    tjhandle handle = tjInitDecompress();
    Decoded out;
    int subsampling = 0;
    int colours = 0;
    // The header is read first because the buffer for the pixels can only be sized once the width
    // and height are known.
    bool ok = tjDecompressHeader3(handle, bytes.data(), bytes.size(), &out.width, &out.height,
                                  &subsampling, &colours) == 0;
    if (ok) {
        out.rgb.resize(std::size_t(out.width) * out.height * 3);
        // A pitch of 0 asks for rows packed without padding, which is the layout that at() relies
        // on.
        ok = tjDecompress2(handle, bytes.data(), bytes.size(), out.rgb.data(), out.width, 0,
                           out.height, TJPF_RGB, 0) == 0;
    }
    // Released before the result is looked at, so the failing path frees the handle too.
    tjDestroy(handle);
    if (!ok) return std::nullopt;
    return out;
}

// Near enough for a JPEG at quality 70.
bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        // Each channel may differ by up to 24: 0xFF and 0xE7 still match, 0xFF and 0xE6 do not.
        // Anything above the low 24 bits is ignored.
        if (d > 24 || d < -24) return false;
    }
    return true;
}

// Left half red, right half blue.
runtime::BitmapData halves(int width, int height) {
    // The picture starts all red and its right half is then painted over. At width 40 the blue
    // begins at x = 20.
    runtime::BitmapData picture(width, height, false, 0xFFFF0000);
    picture.fillRect({double(width) / 2, 0, double(width) / 2, double(height)}, 0xFF0000FF);
    return picture;
}

class SharingManagerTest : public ::testing::Test {
  protected:
    SharingManagerTest() {
        previous_ =
            hostbase::setDebugLineSink([this](std::string_view l) { lines_.emplace_back(l); });
        hostbase::ALSettings::applicationId = "com.quillvane.pack";
        // Starting without the folder means that a picture found later was written by this test,
        // and that sharing has to make the folder itself.
        fs::remove_all(runtime::documentsFolder());
    }
    ~SharingManagerTest() override {
        hostbase::setDebugLineSink(previous_);
        hostbase::ALSettings::applicationId.clear();
        // The hook set by the failure test refers to that test's local variables, so it must not
        // stay in place after the test.
        runtime::setWriteFailureHook(nullptr);
        runtime::ExtensionRegistry::clear();
        hostbase::NativeExtension::closeAll();
    }
    static fs::path pictureFile() { return runtime::documentsFolder() / "image_for_share.jpg"; }
    // The order of a directory listing is unspecified. That does no harm here, as the tests expect
    // a single entry.
    static Lines folderEntries() {
        Lines names;
        for (const auto& e : fs::directory_iterator(runtime::documentsFolder()))
            names.push_back(e.path().filename().string());
        return names;
    }
    int shares() const { return sheet_->callCount("shareImage"); }

    services::TrackingManager tracking_;  // the host's, made before the lines are kept
    std::shared_ptr<runtime::FakeExtension> sheet_ =
        runtime::FakeExtension::install(SharingManager::kExtensionId);
    hostbase::DebugLineSink previous_;
    Lines lines_;
};

TEST_F(SharingManagerTest, TheShareTextEndsWithTheStoreLink) {
    const std::string link =
        " Play for free - https://play.google.com/store/apps/details?id=air.com.quillvane.pack"
        "&referrer=utm_source%3DshareImage";
    // An empty message still gets the whole link, leading space included. In the link, %3D is an
    // encoded equals sign, which keeps utm_source=shareImage together as the value of referrer.
    for (const std::string message : {"I found them all!", ""}) {
        SCOPED_TRACE(message);
        EXPECT_EQ(SharingManager::shareTextOf(message), message + link);
    }
}

TEST_F(SharingManagerTest, APictureIsWrittenAsJpegThenShared) {
    SharingManager::shareImage(halves(40, 30), "My score", "I found them all!");
    // The order matters as well as the content: the share is tracked before the file is saved, and
    // completion is reported last.
    EXPECT_EQ(
        lines_,
        (Lines{"SharingManager: shareImage title: My score", "TrackingManager: shareImage",
               "SharingManager: file save complete.  Getting ready to share.", "Share Complete."}));
    const auto decoded = decodeJpeg(pictureFile());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 40);
    EXPECT_EQ(decoded->height, 30);
    // Both points are well away from the colour edge at x = 20, where JPEG compression blends red
    // and blue.
    EXPECT_TRUE(near(decoded->at(5, 15), 0xFF0000)) << std::hex << decoded->at(5, 15);
    EXPECT_TRUE(near(decoded->at(35, 15), 0x0000FF)) << std::hex << decoded->at(35, 15);

    ASSERT_EQ(shares(), 1);
    const auto& args = sheet_->calls().back().args;
    ASSERT_EQ(args.size(), 3u);
    // The sheet receives the file's path, not the pixels, so the picture must be on disk before
    // this call is made.
    EXPECT_EQ(args[0].toString(), pictureFile().string());
    EXPECT_EQ(args[1].toString(), "My score");
    EXPECT_EQ(args[2].toString(), SharingManager::shareTextOf("I found them all!"));

    // The next share replaces the file; nothing else is left in the folder.
    SharingManager::shareImage(halves(16, 64), "Again", "");
    // Both dimensions differ from the first picture's, so a file left over from the first share
    // would be noticed.
    const auto second = decodeJpeg(pictureFile());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width, 16);
    EXPECT_EQ(second->height, 64);
    EXPECT_EQ(folderEntries(), Lines{"image_for_share.jpg"});
    EXPECT_EQ(shares(), 2);
}

// Unlike a picture's message, plain text gets no store link added.
TEST_F(SharingManagerTest, TextIsSharedAsItIs) {
    SharingManager::shareText("Title", "Words");
    ASSERT_EQ(sheet_->callCount("shareText"), 1);
    const auto& args = sheet_->calls().back().args;
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].toString(), "Title");
    EXPECT_EQ(args[1].toString(), "Words");
}

TEST_F(SharingManagerTest, APictureThatCannotBeWrittenReachesTheCallerAndSharesNothing) {
    struct Case {
        const char* name;
        runtime::WriteStage failing;  // the stage a full disk fails, when `full`
        bool full;
        bool folderIsAFile;
        int width;
    };
    // The stage is only looked at when full is true, so the last two rows leave it at its default.
    // The last row fails through its width of 0 alone.
    const Case cases[] = {
        {"disk full while writing", runtime::WriteStage::Write, true, false, 8},
        {"disk full at the rename", runtime::WriteStage::Rename, true, false, 8},
        {"the folder cannot be made", {}, false, true, 8},
        {"an empty picture", {}, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This also removes the plain file that the third case leaves where the folder belongs.
        // The hook is cleared next, or the earlier share below would fail as well.
        fs::remove_all(runtime::documentsFolder());
        runtime::setWriteFailureHook(nullptr);
        SharingManager::shareImage(halves(20, 10), "first", "");  // an earlier share
        ASSERT_TRUE(decodeJpeg(pictureFile()));
        sheet_->clearCalls();
        lines_.clear();
        // The hook fails just the stage named by this row and lets the others through. It holds a
        // reference to the row, and is cleared at the top of the next round.
        if (c.full)
            runtime::setWriteFailureHook([&](runtime::WriteStage s) { return s == c.failing; });
        if (c.folderIsAFile) {
            fs::remove_all(runtime::documentsFolder());
            // A plain file at the folder's own path keeps the folder from being created.
            std::ofstream(runtime::documentsFolder()) << "a file";
        }
        EXPECT_THROW(SharingManager::shareImage(halves(c.width, 8), "t", "m"), SharingError);
        EXPECT_EQ(shares(), 0);
        EXPECT_EQ(std::count(lines_.begin(), lines_.end(), "Share Complete."), 0);
        // In the folder case the earlier picture was deleted along with the folder, so there is
        // nothing to compare.
        if (!c.folderIsAFile) {
            // The earlier picture is kept whole, and no temporary file is left.
            const auto kept = decodeJpeg(pictureFile());
            ASSERT_TRUE(kept);
            // The earlier picture is 20 wide and the failed one 8 or 0, so the width tells which
            // of them is on disk.
            EXPECT_EQ(kept->width, 20);
            EXPECT_EQ(folderEntries(), Lines{"image_for_share.jpg"});
        }
    }
    fs::remove_all(runtime::documentsFolder());
}

}  // namespace
}  // namespace engagement
