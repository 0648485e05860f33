#pragma once

#include "server/Storage.h"

#include <memory>
#include <string>

namespace zt::server {

// The embedded default: one SQLite file in WAL mode with synchronous commits (every commit's log is synced
// before the call returns), a pool of connections so readers never wait for a writer. Creates and migrates
// the schema. Throws SqlError when the file cannot be opened as a database.
std::unique_ptr<Storage> OpenSqliteStorage(const std::string& path, std::size_t connections);

} // namespace zt::server
