// Requests per second of the statistic call on loopback: qvserver over SQLite and over
// PostgreSQL (a throwaway cluster whose commits, like SQLite's WAL, do not wait for fsync),
// against a bare cpp-httplib handler that stores nothing. Keep-alive clients, one per thread;
// no rate limit; the request log is discarded.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <thread>

#include "server/ServerRoutes.h"
#include "server/http/HttpServer.h"
#include "server/storage/SqlStorage.h"
#include "testing/TempDir.h"
#include "tests/server/support/PostgresCluster.h"

namespace {

constexpr std::size_t kServerThreads = 8;

// No put area is ever set, so every character written arrives at overflow. Returning the character
// reports success, which keeps the log's stream in a good state while nothing is stored.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
};

// What logStats needs from a server: its port. Starting and stopping belong to the constructors
// and destructors of the implementations.
class Served {
  public:
    virtual ~Served() = default;
    virtual int port() const = 0;
};

class BareServer final : public Served {
  public:
    BareServer() {
        // The same number of workers as QvServer gets, so the two differ in what a request does
        // and not in how many run at once.
        http_.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
        http_.set_tcp_nodelay(true);
        http_.Get("/api/logStat", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"success":true})", "application/json");
        });
        // Binding comes before the thread starts, so the port is already known here and the thread
        // only has to accept. The wait below keeps clients from connecting before the server is
        // running.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BareServer() override {
        // stop() makes the listening call return; joining first would wait for ever. The join must
        // also come before thread_ is destroyed, as destroying a joinable thread ends the program.
        http_.stop();
        thread_.join();
    }
    int port() const override { return port_; }

  private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

class QvServer final : public Served {
  public:
    explicit QvServer(const std::string& database)
        : storage_(server::openStorage(database, kServerThreads)),
          routes_(server::makeServerRoutes(*storage_)),
          http_(routes_, options(), log_) {
        port_ = http_.bind("127.0.0.1", 0);
        thread_ = std::thread([this] { http_.run(); });
        http_.waitUntilRunning();
    }
    ~QvServer() override {
        http_.stop();
        thread_.join();
    }
    int port() const override { return port_; }

  private:
    // Static because the constructor calls it while the members are still being initialised.
    static server::ServerOptions options() {
        server::ServerOptions o;
        o.threads = kServerThreads;
        o.ratePerSecond = 0;
        return o;
    }

    // The order of these members matters: each is built before those that refer to it, the buffer
    // before the stream, the log and storage before the HTTP server. Destruction runs in reverse,
    // so the server goes before its storage.
    NullBuffer discard_;
    std::ostream logStream_{&discard_};
    server::RequestLog log_{logStream_};
    std::unique_ptr<server::Storage> storage_;
    server::RoutesTable routes_;
    server::HttpServer http_;
    int port_ = 0;
    std::thread thread_;
};

const std::filesystem::path& benchDir() {
    static const std::filesystem::path dir = qvtest::makeTempDir("qvserver-bench");
    return dir;
}

Served& bare() {
    static BareServer s;
    return s;
}

Served& sqlite() {
    static QvServer s("sqlite:" + (benchDir() / "bench.db").string());
    return s;
}

// Gives null when the PostgreSQL binaries are not found, and otherwise starts the cluster and
// server once. The cluster is declared first so that it is destroyed after the server that uses
// it.
Served* postgres() {
    static std::unique_ptr<qvtest::PostgresCluster> cluster;
    static std::unique_ptr<QvServer> s;
    if (!s && qvtest::PostgresCluster::findBinaries()) {
        cluster = std::make_unique<qvtest::PostgresCluster>(
            qvtest::PostgresCluster::Durability::LikeSqlite);
        s = std::make_unique<QvServer>(cluster->createDatabase("bench"));
    }
    return s.get();
}

// Runs once in every benchmark thread, each with its own client and its own device name taken from
// the thread index.
void logStats(benchmark::State& state, Served* served) {
    if (!served) {
        state.SkipWithError("PostgreSQL's initdb is not installed");
        return;
    }
    httplib::Client client("127.0.0.1", served->port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string prefix = "/api/logStat?game_id=com.quillvane.pack&device=dev-" +
                               std::to_string(state.thread_index()) + "&context=googleplay&stat=";
    std::int64_t n = 0;
    for (auto _ : state) {
        // The stat number cycles from 0 to 39: request 39 sends 39 and request 40 sends 0 again,
        // so a thread keeps returning to the same 40 stats.
        const auto reply = client.Get(prefix + std::to_string(n++ % 40));
        // A reply without a response tests false, so it must be checked before its status is read.
        // SkipWithError does not leave the loop by itself, hence the break.
        if (!reply || reply->status != 200) {
            state.SkipWithError("a request failed");
            break;
        }
    }
    state.SetItemsProcessed(n);
}

void BM_LogStatBareHttplib(benchmark::State& state) {
    logStats(state, &bare());
}
void BM_LogStatSqlite(benchmark::State& state) {
    logStats(state, &sqlite());
}
void BM_LogStatPostgres(benchmark::State& state) {
    logStats(state, postgres());
}

// The servers start before the timed threads do.
struct StartServers {
    StartServers() {
        bare();
        sqlite();
        postgres();
    }
    // The folder's static path was completed during this object's construction, so it is destroyed
    // later and is still valid here.
    ~StartServers() { std::filesystem::remove_all(benchDir()); }
};

// The library calls this before each run; the local static makes the servers start only on the
// first call.
void startServers(const benchmark::State&) {
    static StartServers started;
}

}  // namespace

// Wall time is the basis because the work happens in server threads, which the CPU time of the
// client threads would leave out.
BENCHMARK(BM_LogStatBareHttplib)->Setup(startServers)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_LogStatSqlite)->Setup(startServers)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_LogStatPostgres)->Setup(startServers)->Threads(1)->Threads(4)->UseRealTime();
