// The qvserver command line: the executable serving on a port it chose, and the admin
// subcommands on the same database.
#include "server/cli/Commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "hostbase/ModuleSignature.h"
#include "server/storage/SqlStorage.h"
#include "testing/ModuleKeys.h"
#include "testing/TempDir.h"

extern char** environ;

namespace {

using nlohmann::json;

class CommandLine : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(dir); }

    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.insert(args.begin(), {"--db", database});
        return server::runCommandLine(args, out, err);
    }

    std::filesystem::path dir = qvtest::makeTempDir("qvserver-cli");
    std::string database = "sqlite:" + (dir / "server.db").string();
    std::ostringstream out, err;
};

// Reads one line from fd (the child's stdout), waiting at most a few seconds.
std::string readLine(int fd) {
    std::string line;
    char c;
    while (line.size() < 200 && ::read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

TEST_F(CommandLine, TheExecutableSaysItsPortServesAndStopsOnSigterm) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const std::string logFile = (dir / "log.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = {QVSERVER_EXECUTABLE, "--db", database, "--listen",
                                     "127.0.0.1:0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);

    const std::string line = readLine(pipeFds[0]);
    ::close(pipeFds[0]);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, std::regex(R"(listening on 127\.0\.0\.1:(\d+))")))
        << line;
    httplib::Client client("127.0.0.1", std::stoi(m[1]));
    const auto reply = client.Get("/api/logStat?game_id=g&device=d&context=c&stat=8");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, R"({"success":true})");

    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    std::ifstream in(logFile);
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(log.find("GET /api/logStat 200"), std::string::npos) << log;
    EXPECT_EQ(log.find("game_id"), std::string::npos) << log;
    EXPECT_EQ(server::openStorage(database, 1)->totals().statRows, 1);
}

TEST_F(CommandLine, SettingsPackageNamesAndStoreKeysAreSetBySubcommands) {
    EXPECT_EQ(run({"set-setting", "title", "Hello"}), 0) << err.str();
    EXPECT_EQ(run({"set-setting", "--json", "limits", R"({"max":3})"}), 0) << err.str();
    EXPECT_EQ(run({"set-setting", "--package", "com.a", "title", "Hi A"}), 0) << err.str();
    EXPECT_EQ(run({"set-package-names", "com.a", "com.b"}), 0) << err.str();
    EXPECT_EQ(run({"set-store-key", "--device", "dev-1", "air.app_message", "promo"}), 0)
        << err.str();
    // --db may follow the subcommand as well.
    EXPECT_EQ(server::runCommandLine(
                  {"unset-setting", "--db", database, "--package", "com.a", "title"}, out, err),
              0)
        << err.str();

    const auto storage = server::openStorage(database, 1);
    const auto settings = storage->storeSettings("com.a");
    EXPECT_EQ(settings.serverSettings, (std::map<std::string, std::string>{
                                           {"limits", R"({"max":3})"}, {"title", R"("Hello")"}}));
    EXPECT_EQ(settings.packageNames, (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_EQ(storage->takePendingKeys("dev-1"),
              (std::map<std::string, std::string>{{"air.app_message", R"("promo")"}}));
}

TEST_F(CommandLine, WrongAdminWorkIsRefusedWithAMessage) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"a server setting as a store key", {"set-store-key", "--device", "d", "s.x", "1"}},
        {"package names as a store key", {"set-store-key", "--device", "d", "s:packageNames", "1"}},
        {"a key for the shared unknown id", {"set-store-key", "--device", "unknown", "k", "1"}},
        {"a JSON value that is not JSON", {"set-setting", "--json", "x", "{nope"}},
        {"removing a setting that is not there", {"unset-setting", "nothing"}},
        {"an unknown table", {"list", "wallets"}},
        {"an unknown subcommand", {"drop-everything"}},
        {"a device never seen", {"show-device", "dev-x"}},
    };
    for (const auto& [name, args] : cases) {
        SCOPED_TRACE(name);
        EXPECT_NE(run(args), 0);
        EXPECT_FALSE(err.str().empty());
    }
    EXPECT_TRUE(server::openStorage(database, 1)->takePendingKeys("d").empty());

    database = "mysql://nowhere";
    EXPECT_EQ(run({"stats"}), 1);
    EXPECT_NE(err.str().find("unknown database address"), std::string::npos) << err.str();
    database = "sqlite:" + (dir / "s2.db").string();
    EXPECT_EQ(run({"--listen", "127.0.0.1"}), 1);
    EXPECT_NE(err.str().find("--listen"), std::string::npos) << err.str();
}

TEST_F(CommandLine, StatsAndListsShowWhatIsHeld) {
    {
        const auto storage = server::openStorage(database, 1);
        storage->addStat({"g", "d", "c", 8, std::nullopt, 5});
        storage->addStat({"g", "d", "c", 36, "JUTO", 6});
        storage->touchDevice({"dev-1", "com.a", "nookhub"}, 7);
    }
    ASSERT_EQ(run({"stats"}), 0) << err.str();
    EXPECT_NE(out.str().find("stat rows: 2\n  stat 8: 1\n  stat 36: 1\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("store devices: 1\n"), std::string::npos) << out.str();

    ASSERT_EQ(run({"list", "stats", "--limit", "1"}), 0) << err.str();
    EXPECT_EQ(json::parse(out.str()), json({{"at", 6},
                                            {"game_id", "g"},
                                            {"device", "d"},
                                            {"context", "c"},
                                            {"stat", 36},
                                            {"data", "JUTO"}}));
    ASSERT_EQ(run({"show-device", "dev-1"}), 0) << err.str();
    EXPECT_EQ(json::parse(out.str())["context"], "nookhub");
}

}  // namespace

namespace {

TEST_F(CommandLine, CurrenciesAreSetBySubcommand) {
    EXPECT_EQ(run({"set-currency", "gold", "--suffix", " gold", "--install-grant", "25"}), 0)
        << err.str();
    EXPECT_EQ(run({"set-currency", "gold", "--prefix", "G"}), 0);  // replaced whole
    EXPECT_NE(run({"set-currency", "gems", "--install-grant", "-1"}), 0);
    EXPECT_NE(run({"set-currency", ""}), 0);
    const auto storage = server::openStorage(database, 1);
    const auto schemas = storage->currencySchemas();
    ASSERT_EQ(schemas.size(), 1u);
    EXPECT_EQ(schemas[0].prefix, "G");
    EXPECT_EQ(schemas[0].suffix, "");
    EXPECT_EQ(schemas[0].installGrant, 0);
}

TEST_F(CommandLine, SignWritesASignatureThatTheHostAccepts) {
    const qvtest::ModuleKeyPair maker;
    const auto keyFile = dir / "maker.pem";
    maker.writePrivatePem(keyFile);
    const auto module = dir / "picker.so";
    const std::string bytes = "module bytes\n\x7f" + std::string(1000, 'x');
    std::ofstream(module, std::ios::binary) << bytes;

    ASSERT_EQ(run({"sign", "--private-key", keyFile.string(), module.string()}), 0) << err.str();
    std::ifstream in(module.string() + ".sig");
    const std::string signature{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(hostbase::ModuleSignature::verify(bytes, signature, maker.publicKeyHex()));
    EXPECT_FALSE(hostbase::ModuleSignature::verify(bytes + "!", signature, maker.publicKeyHex()));
    EXPECT_FALSE(hostbase::ModuleSignature::verify(bytes, signature,
                                                   qvtest::ModuleKeyPair().publicKeyHex()));

    // A key file that is no Ed25519 private key signs nothing.
    std::ofstream(dir / "not-a-key.pem") << "-----BEGIN PRIVATE KEY-----\nxx\n";
    std::filesystem::remove(module.string() + ".sig");
    EXPECT_NE(run({"sign", "--private-key", (dir / "not-a-key.pem").string(), module.string()}), 0);
    EXPECT_NE(err.str().find("not an Ed25519 private key"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(module.string() + ".sig"));
}

}  // namespace
