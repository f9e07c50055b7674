#pragma once
// The server's tables, as an ordered list of named steps; each step runs once per database,
// in one transaction with its record in schema_migrations. Later features append steps.
#include "server/storage/SqlConnection.h"

namespace server {

// Brings the database up to the newest step. Several nodes may start at once: PostgreSQL
// takes an advisory lock and SQLite its write lock, so one of them does the work.
void migrateSchema(SqlConnection& connection);

}  // namespace server
