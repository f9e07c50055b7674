// Multi mode with "dup" against qvserver on loopback: the daily-level files stored before the
// picker loads, once; the next start fetches only the manifest; the update screen and its skip
// button (a scripted server keeps one file hanging).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "MultiFixture.h"
#include "engagement/DailyLevelUpdater.h"
#include "engagement/DailyLevelUpdaterUI.h"
#include "hostbase/FileStorage.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Hash.h"
#include "runtime/render/Renderer.h"
#include "runtime/storage/AtomicFile.h"
#include "services/ServiceAddresses.h"
#include "testing/GoldenCheck.h"
#include "testing/LoopPump.h"
#include "testing/LoopbackServer.h"
#include "tests/server/support/ServerFixture.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;

// Runs the multi-mode host against a real server whose SQLite store lies in a temporary directory.
// A test puts files into that store with publish, and startUpdating points the services at a base
// address and brings the host up to its updater. pickerUp then pumps frames until the picker
// source is asked for a picker, and stored reads back what the host wrote to disk. pickerStarts_
// counts the calls of that source, which is how the tests tell one start from two.
class MultiModeDailyLevelsTest : public MultiFixture {
  protected:
    // The host's storage is emptied first, since files and hashes left by an earlier test would
    // make the updater find nothing to fetch.
    MultiModeDailyLevelsTest() {
        std::error_code ec;
        fs::remove_all(hostbase::FileStorage::getStorageDirectory(), ec);
        storage_ = server::openStorage("sqlite:" + (dir_ / "server.db").string(), 4);
        server_ = std::make_unique<qvtest::RunningServer>(*storage_, qvtest::testOptions());
    }
    // The order matters: the host stops while its server still runs, the server goes before the
    // storage it was built over, and the directory holding the database goes last.
    ~MultiModeDailyLevelsTest() override {
        stopHost();
        services::resetServicesBaseUrl();
        server_.reset();
        storage_.reset();
        fs::remove_all(dir_);
    }
    // The hash and size come from the bytes themselves, so the manifest entry agrees with the
    // content served.
    void publish(const std::string& name, const std::string& bytes) {
        storage_->putDailyFile(
            "fhw", {name, runtime::md5Hex(bytes), static_cast<std::int64_t>(bytes.size())}, bytes);
    }
    // Multi mode with "dup" below that services address, until the picker has loaded.
    void startUpdating(const std::string& base) {
        ASSERT_TRUE(services::setServicesBaseUrl(base));
        // Back to zero on each call, so a second start within one test is counted by itself.
        pickerStarts_ = 0;
        startWith({{"mod", "multi"}, {"dup", "true"}});
        finishStartup();
        // Set after start-up, when the controller exists, and before the start delay runs out.
        multi().setPickerSource([this] {
            ++pickerStarts_;
            return contractPicker();
        });
        harness_.advance(MultiAppController::kStartDelayMs);
        ASSERT_TRUE(multi().dailyLevelUpdater());
    }
    // Replies over loopback take real time while the harness moves only by frames, so each turn
    // advances one frame and sleeps 2 ms. It gives up after 10 seconds.
    bool pickerUp() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pickerStarts_ == 0) {
            if (std::chrono::steady_clock::now() > until) return false;
            harness_.advanceFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Extra frames let the picker settle and give an unwanted second start time to be counted.
        harness_.advanceFrames(10);
        return true;
    }
    std::string serverBase() const {
        return "http://127.0.0.1:" + std::to_string(server_->port()) + "/";
    }
    static std::string stored(const std::string& name) {
        std::string text;
        if (runtime::readWholeFile(hostbase::FileStorage::getStorageDirectory() / name, text) !=
            runtime::ReadStatus::Read)
            return "<none>";
        return text;
    }

    fs::path dir_ = qvtest::makeTempDir("qvmulti-daily");
    std::unique_ptr<server::Storage> storage_;
    std::unique_ptr<qvtest::RunningServer> server_;
    runtime::TraceCapture trace_;
    int pickerStarts_ = 0;
};

TEST_F(MultiModeDailyLevelsTest, TheFilesAreStoredBeforeThePickerStartsOnce) {
    publish("dialogues.xml", "<dialogues/>");
    publish("levels/day7.xml", "<day7/>");
    startUpdating(serverBase());
    ASSERT_TRUE(pickerUp());
    EXPECT_EQ(pickerStarts_, 1);
    EXPECT_EQ(stored("dialogues.xml"), "<dialogues/>");
    EXPECT_EQ(stored("dialogues.xml.md5"), runtime::md5Hex("<dialogues/>"));
    // The slash of the published name becomes an underscore, so levels/day7.xml is stored flat as
    // levels_day7.xml.
    EXPECT_EQ(stored("levels_day7.xml"), "<day7/>");
    EXPECT_FALSE(harness_.find("dailyLevelUpdate"));
    EXPECT_TRUE(binding().comboPicker());

    // The next start fetches the manifest only.
    stopHost();
    // Taken after the first host has stopped, so the search below sees only lines traced by the
    // second start.
    const auto before = trace_.lines().size();
    startUpdating(serverBase());
    ASSERT_TRUE(pickerUp());
    EXPECT_EQ(pickerStarts_, 1);
    EXPECT_NE(std::find(trace_.lines().begin() + before, trace_.lines().end(),
                        "[DailyUpdater] No updates"),
              trace_.lines().end());
}

TEST_F(MultiModeDailyLevelsTest, WithTheServerDownThePickerStartsOnce) {
    server_->stop();
    startUpdating(serverBase());
    ASSERT_TRUE(pickerUp());
    harness_.advanceFrames(30);
    EXPECT_EQ(pickerStarts_, 1);
    EXPECT_TRUE(binding().comboPicker());
}

TEST_F(MultiModeDailyLevelsTest, TheUpdateScreenShowsProgressAndItsSkipStartsThePickerOnce) {
    qvtest::LoopbackServer scripted;
    scripted.script("/daily_level/fhw/",
                    qvtest::ScriptedReply::text(
                        "<d><file name='quick.xml' md5='" + runtime::md5Hex("<q/>") +
                        "'/><file name='slow.xml' md5='" + runtime::md5Hex("<s/>") + "'/></d>"));
    scripted.script("/daily_level/fhw/quick.xml", qvtest::ScriptedReply::text("<q/>"));
    scripted.script("/daily_level/fhw/slow.xml", qvtest::ScriptedReply::noAnswer());
    startUpdating(scripted.url("/"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The stored hash marks quick.xml as done. On timeout the loop just ends and the checks below
    // fail.
    while (stored("quick.xml.md5") == "<none>" && std::chrono::steady_clock::now() < until) {
        harness_.advanceFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    harness_.advanceFrames(2);
    const auto& screen = multi().dailyLevelUpdater()->screen();
    ASSERT_TRUE(screen);
    // One of the two listed files is done, so 1 / 2 = 0.5.
    EXPECT_DOUBLE_EQ(screen->progress(), 0.5);
    EXPECT_EQ(pickerStarts_, 0);
    wrapper_->setMouseEnabled(false);  // the debug console lies over the stage
    wrapper_->setMouseChildren(false);
    runtime::Renderer renderer;
    runtime::Surface frame;
    renderer.renderStage(harness_.stage(), frame, true);
    runtime::testing::expectGolden(frame, "host/daily_level_update", runtime::testing::looseText());

    // Worked out before the first tap, because the second tap needs the same point after the
    // screen has done its work.
    const auto at = screen->skipButton()->localToGlobal({30, 20});
    harness_.tap(at);
    ASSERT_TRUE(pickerUp());
    // A repeated tap on the same spot must not start the picker again.
    harness_.tap(at);
    harness_.advanceFrames(10);
    EXPECT_EQ(pickerStarts_, 1);
    EXPECT_EQ(stored("quick.xml"), "<q/>");
    EXPECT_EQ(stored("slow.xml"), "<none>");
}

}  // namespace
}  // namespace host::testing
