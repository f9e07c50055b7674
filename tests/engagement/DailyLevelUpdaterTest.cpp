// The daily-level updater against qvserver on loopback (a scripted server where a reply must
// hang or be malformed): files fetched by their sidecars, digests checked, skip, completion
// once, a server that is down.
#include "engagement/DailyLevelUpdater.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engagement/DailyLevelUpdaterUI.h"
#include "hostbase/FileStorage.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Hash.h"
#include "runtime/core/Log.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/storage/AtomicFile.h"
#include "services/ServiceAddresses.h"
#include "testing/LoopbackServer.h"
#include "testing/StageHarness.h"
#include "tests/server/support/ServerFixture.h"

namespace engagement {
namespace {

namespace fs = std::filesystem;

// Runs a real server over a temporary SQLite database and points the service addresses at it;
// tests that need a hanging or broken reply redirect them to a scripted server. The updater works
// only while frames advance, so each test has to drive the stage.
class DailyLevelUpdaterTest : public ::testing::Test {
  protected:
    DailyLevelUpdaterTest() {
        std::error_code ec;
        // The storage folder outlives a single test, and a sidecar left there would make the
        // updater skip a file. The error code keeps a failed removal from throwing.
        fs::remove_all(hostbase::FileStorage::getStorageDirectory(), ec);
        storage_ = server::openStorage("sqlite:" + (dir_ / "server.db").string(), 4);
        server_ = std::make_unique<qvtest::RunningServer>(*storage_, qvtest::testOptions());
        EXPECT_TRUE(services::setServicesBaseUrl(
            "http://127.0.0.1:" + std::to_string(server_->port()) + "/"));
    }
    ~DailyLevelUpdaterTest() override {
        services::resetServicesBaseUrl();
        // The server works on the storage, so it stops first; the folder goes last because the
        // database file lies in it.
        server_.reset();
        storage_.reset();
        fs::remove_all(dir_);
    }

    // Digest and size are taken from the bytes, so the manifest entry matches what is served.
    // Tests that need a mismatch call putDailyFile themselves.
    void publish(const std::string& name, const std::string& bytes) {
        storage_->putDailyFile(
            "fhw", {name, runtime::md5Hex(bytes), static_cast<std::int64_t>(bytes.size())}, bytes);
    }
    static std::string stored(const std::string& name) {
        std::string text;
        const auto path = hostbase::FileStorage::getStorageDirectory() / name;
        if (runtime::readWholeFile(path, text) != runtime::ReadStatus::Read) return "<none>";
        return text;
    }
    static void store(const std::string& name, const std::string& text) {
        ASSERT_TRUE(runtime::writeFileAtomically(
            hostbase::FileStorage::getStorageDirectory() / name, text));
    }
    // Runs the frames until the updater calls back.
    std::unique_ptr<DailyLevelUpdater> run(std::function<void()> onComplete = nullptr) {
        // Starts from zero, so calls_ counts this run alone even when a test runs several
        // updaters.
        calls_ = 0;
        auto updater =
            std::make_unique<DailyLevelUpdater>(harness_.stage(), "fhw", [this, onComplete] {
                // Counted before the test's own callback, so a callback that throws is counted
                // too.
                ++calls_;
                if (onComplete) onComplete();
            });
        EXPECT_TRUE(framesUntil([&] { return calls_ > 0; }));
        // A few frames more, so that a second, unwanted completion would show in calls_.
        harness_.advanceFrames(5);
        return updater;
    }
    template <class Done>
    bool framesUntil(Done done) {
        // The replies come over real sockets, so the limit is ten seconds of real time and not a
        // number of frames. The short sleep below gives the server time to answer between frames.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            harness_.advanceFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The capture spans the whole test, so this also finds lines of earlier runs. A test that
    // repeats the same message has to remember where its own lines begin.
    bool traced(const std::string& line) const {
        const auto& l = trace_.lines();
        return std::find(l.begin(), l.end(), line) != l.end();
    }

    fs::path dir_ = qvtest::makeTempDir("qvdaily");
    runtime::testing::StageHarness harness_;
    runtime::TraceCapture trace_;
    runtime::LogCapture log_;
    std::unique_ptr<server::Storage> storage_;
    std::unique_ptr<qvtest::RunningServer> server_;
    int calls_ = 0;
};

TEST_F(DailyLevelUpdaterTest, FetchesWhatItsSidecarsDoNotMatchAndKeepsOnlyWholeFiles) {
    publish("same.xml", "<same/>");
    publish("changed.xml", "<changed v='2'/>");
    publish("missing.xml", "<missing/>");
    publish("levels/day1.xml", "<day1/>");
    // Tampered: the bytes served are not those of the md5 listed.
    storage_->putDailyFile("fhw", {"tampered.xml", runtime::md5Hex("<good/>"), 7}, "<evil/>");
    // Unacceptable entries, listed by a careless operator straight into the database.
    for (const char* name : {"../up.xml", "/tmp/abs.xml", "a/../../up.xml", "same.xml.md5"})
        storage_->putDailyFile("fhw", {name, runtime::md5Hex("x"), 1}, "x");
    storage_->putDailyFile("fhw", {"nomd5.xml", "", 1}, "x");

    // The stored copy of same.xml is not read back: its sidecar decides.
    store("same.xml", "stale but trusted");
    store("same.xml.md5", runtime::md5Hex("<same/>"));
    store("changed.xml", "<changed v='1'/>");
    std::string upper = runtime::md5Hex("<changed v='2'/>");
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    store("changed.xml.md5", upper);  // differs by letter case alone: fetched again
    store("tampered.xml", "<old/>");
    // A sidecar that differs from the listed digest, so the file is fetched and fails only at the
    // check of its bytes.
    store("tampered.xml.md5", "0123");

    const auto updater = run();
    EXPECT_EQ(calls_, 1);
    // The four are changed.xml, missing.xml, levels/day1.xml and tampered.xml. same.xml is skipped
    // by its sidecar, and the refused names and the entry without a digest are not counted.
    EXPECT_TRUE(traced("[DailyUpdater] Need to update 4 files"));
    EXPECT_TRUE(traced("[DailyUpdater] Load complete"));
    EXPECT_EQ(stored("same.xml"), "stale but trusted");
    EXPECT_EQ(stored("changed.xml"), "<changed v='2'/>");
    EXPECT_EQ(stored("changed.xml.md5"), runtime::md5Hex("<changed v='2'/>"));
    EXPECT_EQ(stored("missing.xml"), "<missing/>");
    EXPECT_EQ(stored("missing.xml.md5"), runtime::md5Hex("<missing/>"));
    // Stored where the host's file resolution finds it.
    EXPECT_EQ(stored("levels_day1.xml"), "<day1/>");
    // The slash in the manifest name becomes an underscore on disk. getFilePath has to arrive at
    // the same name, or the game would not find the downloaded level.
    EXPECT_EQ(
        hostbase::FileStorage::getFilePath("levels/day1.xml"),
        "file://" + (hostbase::FileStorage::getStorageDirectory() / "levels_day1.xml").string());
    // The tampered file is not kept; its old copy and sidecar stay.
    EXPECT_EQ(stored("tampered.xml"), "<old/>");
    EXPECT_EQ(stored("tampered.xml.md5"), "0123");
    EXPECT_TRUE(log_.contains("the MD5 of tampered.xml does not match the manifest"));
    for (const char* refused : {"../up.xml", "/tmp/abs.xml", "a/../../up.xml", "same.xml.md5"})
        EXPECT_TRUE(log_.contains(refused)) << refused;
    // "../up.xml" would have landed here, next to the storage folder.
    EXPECT_FALSE(fs::exists(hostbase::FileStorage::getStorageDirectory().parent_path() / "up.xml"));
    EXPECT_FALSE(fs::exists("/tmp/abs.xml"));
    EXPECT_EQ(stored("nomd5.xml"), "<none>");
    EXPECT_FALSE(harness_.find("dailyLevelUpdate"));

    // The next start fetches only the manifest and the tampered file again.
    storage_->putDailyFile("fhw", {"tampered.xml", runtime::md5Hex("<evil/>"), 7}, "<evil/>");
    const auto again = run();
    EXPECT_TRUE(traced("[DailyUpdater] Need to update 1 files"));
    EXPECT_EQ(stored("tampered.xml"), "<evil/>");
    const auto third = run();
    // By now each accepted file has a matching sidecar, so nothing is fetched. The completion
    // still has to run, or the caller would wait for good.
    EXPECT_TRUE(traced("[DailyUpdater] No updates"));
    EXPECT_EQ(calls_, 1);
}

TEST_F(DailyLevelUpdaterTest, TheCompletionRunsOnceEvenWhenItThrows) {
    publish("a.xml", "<a/>");
    // The exception must not leave the updater: it would break out of the frame loop, and the
    // updater would not get to count as finished.
    const auto updater = run([] { throw std::runtime_error("the picker failed"); });
    harness_.advanceFrames(20);
    EXPECT_EQ(calls_, 1);
    EXPECT_TRUE(updater->finished());
    EXPECT_EQ(stored("a.xml"), "<a/>");
}

// A loopback port that nothing listens on.
std::string closedPortUrl() {
    // The address keeps port 0, which makes the system pick a free port at bind. getsockname reads
    // the choice back in network byte order, hence ntohs, and closing the socket leaves the port
    // without a listener, so connecting to it fails.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
}

TEST_F(DailyLevelUpdaterTest, AManifestThatCannotBeHadOrReadEndsItOnceWithNothingWritten) {
    qvtest::LoopbackServer scripted;
    // The text breaks off inside a tag, so the reply arrives whole but cannot be parsed.
    scripted.script("/daily_level/fhw/", qvtest::ScriptedReply::text("<daily><file name='a.xml'"));
    struct Case {
        const char* what;
        std::string base;
    };
    const Case cases[] = {
        {"a manifest that is not XML", scripted.url("/")},
        {"a server that is down", closedPortUrl()},
        {"no manifest there (404)",
         "http://127.0.0.1:" + std::to_string(server_->port()) + "/nothing/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(services::setServicesBaseUrl(c.base));
        // The error line is the same in each case, so the search starts behind the lines of the
        // cases before.
        const std::size_t before = trace_.lines().size();
        const auto updater = run();
        harness_.advanceFrames(10);
        EXPECT_EQ(calls_, 1);
        EXPECT_FALSE(harness_.find("dailyLevelUpdate"));
        EXPECT_NE(std::find(trace_.lines().begin() + before, trace_.lines().end(),
                            "[DailyUpdater] XML Load error"),
                  trace_.lines().end());
        EXPECT_TRUE(runtime::AppStorage::list().empty());
    }
}

TEST_F(DailyLevelUpdaterTest, SkipStopsTheDownloadsAndKeepsTheFilesAlreadyWritten) {
    qvtest::LoopbackServer scripted;
    scripted.script(
        "/daily_level/fhw/",
        qvtest::ScriptedReply::text("<d><file name='quick.xml' md5='" + runtime::md5Hex("<q/>") +
                                    "' size='4'/><file name='slow.xml' md5='" +
                                    runtime::md5Hex("<s/>") + "' size='4'/></d>"));
    scripted.script("/daily_level/fhw/quick.xml", qvtest::ScriptedReply::text("<q/>"));
    // This reply never comes, which holds the updater at one finished file of two until the skip
    // button is tapped.
    scripted.script("/daily_level/fhw/slow.xml", qvtest::ScriptedReply::noAnswer());
    ASSERT_TRUE(services::setServicesBaseUrl(scripted.url("/")));

    calls_ = 0;
    DailyLevelUpdater updater(harness_.stage(), "fhw", [this] { ++calls_; });
    ASSERT_TRUE(framesUntil([&] { return stored("quick.xml.md5") != "<none>"; }));
    harness_.advanceFrames(2);
    // The entries keep the order of the manifest: quick.xml first, then slow.xml.
    ASSERT_EQ(updater.loading().size(), 2u);
    EXPECT_TRUE(updater.loading()[0]->complete());
    EXPECT_TRUE(updater.loading()[1]->downloading());
    // One of two finished: half the bar.
    EXPECT_DOUBLE_EQ(updater.screen()->progress(), 0.5);
    EXPECT_EQ(calls_, 0);

    const auto button = updater.screen()->skipButton();
    // Worked out before the tap, since the screen leaves the stage with it. The second tap goes to
    // the same point, where the button no longer is, and must not complete again.
    const auto at = button->localToGlobal({20, 20});
    harness_.tap(at);
    EXPECT_EQ(calls_, 1);
    EXPECT_TRUE(updater.loading().empty());
    EXPECT_FALSE(harness_.find("dailyLevelUpdate"));
    harness_.tap(at);
    harness_.advanceFrames(10);
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(stored("quick.xml"), "<q/>");
    EXPECT_EQ(stored("slow.xml"), "<none>");
    EXPECT_EQ(stored("slow.xml.md5"), "<none>");
}

TEST_F(DailyLevelUpdaterTest, AFileCutOffMidwayIsNotKept) {
    const std::string whole(4096, 'w');
    qvtest::LoopbackServer scripted;
    scripted.script("/daily_level/fhw/",
                    qvtest::ScriptedReply::text("<d><file name='cut.xml' md5='" +
                                                runtime::md5Hex(whole) + "' size='4096'/></d>"));
    // Only 1000 of the 4096 announced bytes are sent. The automatic length is switched off because
    // it would state 1000 and make the short body look complete.
    auto cut = qvtest::ScriptedReply::text(whole.substr(0, 1000));
    cut.sendLength = false;
    cut.headers = {{"Content-Length", "4096"}};  // the connection closes after 1000 bytes
    scripted.script("/daily_level/fhw/cut.xml", cut);
    ASSERT_TRUE(services::setServicesBaseUrl(scripted.url("/")));
    store("cut.xml", "<old/>");

    const auto updater = run();
    EXPECT_EQ(calls_, 1);
    // A failed file does not hold up the others or the end: the run is still traced as complete.
    EXPECT_TRUE(traced("[DailyUpdater] Load complete"));
    EXPECT_EQ(stored("cut.xml"), "<old/>");
    // Without a sidecar the file counts as not matching, so the next start asks for it again.
    EXPECT_EQ(stored("cut.xml.md5"), "<none>");
}

}  // namespace
}  // namespace engagement
