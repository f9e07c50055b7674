#pragma once
// A throwaway PostgreSQL cluster for tests and benchmarks: initdb into a temporary folder and
// a postgres server that listens on a Unix socket in that folder only (no TCP). Run as root,
// both run as the user "nobody" (initdb refuses root). The server is a child of this process
// that dies with it; the destructor stops it and removes the folder.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace qvtest {

class PostgresCluster {
  public:
    // The bin folder of an installed PostgreSQL (/usr/lib/postgresql/N/bin) with initdb.
    static std::optional<std::filesystem::path> findBinaries();

    enum class Durability {
        None,        // no fsync at all: a crash may lose the cluster, which tests do not mind
        LikeSqlite,  // commits do not wait for their fsync, as SQLite's WAL with synchronous=NORMAL
    };

    // Throws std::runtime_error, with the tool's output, when the cluster cannot start.
    explicit PostgresCluster(Durability durability = Durability::None);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // The address of a database of the cluster ("postgres" is always there).
    std::string address(const std::string& database = "postgres") const;
    // Creates an empty database and gives its address.
    std::string createDatabase(const std::string& name) const;

  private:
    std::filesystem::path bin_, dir_;
    pid_t server_ = -1;
};

}  // namespace qvtest
