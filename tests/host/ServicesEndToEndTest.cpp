// The host's services against qvserver on loopback, as a run of the app meets them: the
// desktop stand-ins for the device, a store context other than the desktop's and the synced
// store's default "a" = "1". The statistics at start, the store's fetch and first post, the
// install report and its record, a restart, and a store server that is down or silent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostingFixture.h"
#include "runtime/core/Json.h"
#include "runtime/storage/SharedStore.h"
#include "services/DeviceSharedObject.h"
#include "services/JUTO.h"
#include "services/ReferralExtension.h"
#include "services/ServiceAddresses.h"
#include "services/desktop/DesktopExtensions.h"
#include "testing/LoopPump.h"
#include "testing/LoopbackServer.h"
#include "tests/server/support/ServerFixture.h"

namespace host::testing {
namespace {

// As the synced-store sample descriptor has it; "dbg" puts the console lines in the trace.
const Settings kSynced{{"ctx", "googleplay"}, {"dso", "a,1"}, {"dbg", "true"}};
constexpr const char* kOffline = "DSO is offline.  Dumping values.";
constexpr const char* kTimedOut = "Manual Timeout triggered.  DSO if offline.";

// A loopback port that nothing listens on.
std::string closedPortUrl() {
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

class ServicesEndToEndTest : public HostingFixture {
  protected:
    ServicesEndToEndTest() {
        storage_ = server::openStorage("sqlite:" + (dir_ / "server.db").string(), 4);
        server_ = std::make_unique<qvtest::RunningServer>(*storage_, qvtest::testOptions());
        freshServices("http://127.0.0.1:" + std::to_string(server_->port()) + "/");
    }
    ~ServicesEndToEndTest() override {
        services::resetServicesBaseUrl();
        services::ReferralExtension::resetForTests();
        server_.reset();
        storage_.reset();
        std::filesystem::remove_all(dir_);
    }

    // The services of a new run of the app, as main() sets them up.
    static void freshServices(const std::string& base) {
        services::ReferralExtension::resetForTests();
        services::desktop::installDesktopExtensions();
        ASSERT_TRUE(services::setServicesBaseUrl(base));
    }
    // The app quits and starts again on the same machine: what it wrote stays on disk.
    void restart() {
        if (wrapper_ && wrapper_->parent()) wrapper_->parent()->removeChild(wrapper_);
        wrapper_.reset();
        resetHostStatics();
        freshServices(services::gameDataBaseUrl());
    }

    // Console lines from the trace line `from` on.
    std::size_t consoleCount(const std::string& line, std::size_t from = 0) const {
        const auto& lines = trace_.lines();
        return static_cast<std::size_t>(
            std::count(lines.begin() + from, lines.end(), "[DEBUG]" + line));
    }
    bool consoleStartsWith(const std::string& prefix, std::size_t from = 0) const {
        const auto& lines = trace_.lines();
        return std::any_of(lines.begin() + from, lines.end(),
                           [&](const std::string& l) { return l.starts_with("[DEBUG]" + prefix); });
    }
    // The stat codes of the statistics calls the trace shows, in the order sent.
    std::vector<std::string> tracedStats() const {
        std::vector<std::string> out;
        for (const auto& l : trace_.lines()) {
            if (!l.starts_with("[APICall] ") || l.find("/api/logStat?") == std::string::npos)
                continue;
            const auto at = l.find("&stat=");
            if (at == std::string::npos) continue;
            out.push_back(l.substr(at + 6, l.find('&', at + 6) - at - 6));
        }
        return out;
    }
    runtime::Value serverData(const std::string& juto) const {
        const auto device = storage_->deviceData(juto);
        return device ? runtime::parseJson(device->data).value_or(runtime::Value())
                      : runtime::Value();
    }
    static bool transmitted() {
        return runtime::SharedStore::getLocal(".vyktrans")
            ->data()
            .get("vyk")
            .deepEquals(runtime::Value(true));
    }

    std::filesystem::path dir_ = qvtest::makeTempDir("qvhost-services");
    std::unique_ptr<server::Storage> storage_;
    std::unique_ptr<qvtest::RunningServer> server_;
};

TEST_F(ServicesEndToEndTest, StartSendsTheStatisticsSyncsTheStoreAndReportsTheInstallOnce) {
    startPack(kSynced);
    const std::string juto = services::JUTO::getJUTO();
    ASSERT_TRUE(pumpUntil([&] {
        return storage_->totals().statRows >= 3 && storage_->totals().installs >= 1 &&
               serverData(juto).get("a").toString() == "1" && transmitted();
    })) << "statistics "
        << storage_->totals().statRows << ", installs " << storage_->totals().installs;

    // Statistics 36, 1 and 8 sent in this order, and held (in the order they arrived, which
    // their connections decide) with the referral extension's device id; 36 carries the
    // device-id extension's id.
    EXPECT_EQ(tracedStats(), (std::vector<std::string>{"36", "1", "8"}));
    const std::string referralId = services::ReferralExtension::getDeviceID();
    ASSERT_NE(referralId, juto);
    auto stats = storage_->latestStats(10);
    std::sort(stats.begin(), stats.end(),
              [](const auto& a, const auto& b) { return a.stat < b.stat; });
    ASSERT_EQ(stats.size(), 3u);
    const std::int64_t codes[] = {1, 8, 36};
    for (std::size_t i = 0; i < stats.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stats[i].stat, codes[i]);
        EXPECT_EQ(stats[i].device, referralId);
        EXPECT_EQ(stats[i].gameId, "com.test.app");
        EXPECT_EQ(stats[i].context, "googleplay");
        EXPECT_EQ(stats[i].data, codes[i] == 36 ? std::optional<std::string>(juto) : std::nullopt);
    }

    // The store was fetched with its three headers, then posted with the default.
    EXPECT_TRUE(inOrder(consoleLines(),
                        {"| Method:  GET", "| Headers: (3 total)", "|          dso-juto: " + juto,
                         "|          dso-package: com.test.app", "|          dso-ctx: googleplay",
                         "| Method:  POST"}));
    const auto device = storage_->deviceData(juto);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->device.packageName, "com.test.app");
    EXPECT_EQ(device->device.context, "googleplay");
    EXPECT_TRUE(device->updatedAt);

    // One install row; the record confirms the game-data server.
    const auto installs = storage_->latestInstalls(10);
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].deviceId, referralId);
    EXPECT_EQ(installs[0].packageName, "com.test.app");
    EXPECT_EQ(installs[0].context, "googleplay");

    // A restart: the statistics again, but no second install report.
    restart();
    services::ReferralExtension::setLoggingEnabled(true);
    startWith(kSynced);
    finishStartup();
    ASSERT_TRUE(pumpUntil([&] { return storage_->totals().statRows >= 5; }));
    pumpFor(200);
    EXPECT_NE(services::ReferralExtension::getLog().find("Already transmitted succesfully"),
              std::string::npos)
        << services::ReferralExtension::getLog();
    const std::string log = server_->stopAndReadLog();
    std::size_t reports = 0;
    for (auto at = log.find("POST /api/logInstall"); at != std::string::npos;
         at = log.find("POST /api/logInstall", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << log;
    EXPECT_EQ(storage_->totals().installs, 1);
}

TEST_F(ServicesEndToEndTest, AStoreServerThatIsDownOrSilentLeavesTheStoreOffline) {
    struct Case {
        const char* name;
        bool silent;  // accepts and never answers; else the port is closed
    };
    for (const auto& c : {Case{"closed port", false}, Case{"silent server", true}}) {
        SCOPED_TRACE(c.name);
        qvtest::LoopbackServer silent;
        silent.scriptDefault(qvtest::ScriptedReply::noAnswer());
        restart();
        freshServices(c.silent ? silent.url("/") : closedPortUrl());
        const auto from = trace_.lines().size();
        startWith(kSynced);
        finishStartup();
        if (!c.silent) {
            // Offline at once, without the clock moving on.
            ASSERT_TRUE(pumpUntil([&] { return consoleCount(kOffline, from) > 0; }));
            EXPECT_TRUE(consoleStartsWith("DSO: IO Error event:", from));
        } else {
            ASSERT_TRUE(pumpUntil([&] { return silent.requestCount() > 0; }));
            pumpFor(100);
            EXPECT_EQ(consoleCount(kOffline, from), 0u);
            harness_.advance(services::DeviceSharedObject::kTimeoutMs -
                             QVGameWrapper::kDelayedStartupMs - 1);
            EXPECT_EQ(consoleCount(kTimedOut, from), 0u);
            harness_.advance(1);
            EXPECT_EQ(consoleCount(kTimedOut, from), 1u);
            EXPECT_FALSE(consoleStartsWith("DSO: IO Error event:", from));
        }
        // Once only, and the time-out never follows an error.
        harness_.advance(services::DeviceSharedObject::kTimeoutMs);
        pumpFor(50);
        EXPECT_EQ(consoleCount(kOffline, from), 1u);
        EXPECT_EQ(consoleCount(kTimedOut, from), c.silent ? 1u : 0u);
        EXPECT_FALSE(services::DeviceSharedObject::instance->synced());
    }
}

}  // namespace
}  // namespace host::testing
