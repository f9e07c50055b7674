#pragma once
// qvserver's command line: without a subcommand it serves; admin work is done by subcommands
// on the same database (there is no admin over HTTP).
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "server/http/HttpServer.h"
#include "server/storage/Storage.h"

namespace server {

// Runs qvserver with these arguments (without the program name); its exit code.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct ServeSettings {
    std::string database;
    std::string listen;  // "HOST:PORT" or "[V6]:PORT"; port 0 picks a free one
    ServerOptions options;
};

// Serves until SIGINT or SIGTERM; prints "listening on HOST:PORT" on out once bound. Log
// lines go to err.
int serve(const ServeSettings& settings, std::ostream& out, std::ostream& err);

// Admin subcommands, each on an open storage.
void printTotals(Storage& storage, std::ostream& out);
// One JSON object per line, the newest first: "stats", "subscriptions", "installs", "events".
bool printLatest(Storage& storage, const std::string& table, std::size_t limit, std::ostream& out);

}  // namespace server
