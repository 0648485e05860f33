#pragma once

#include "server/Storage.h"

#include <memory>
#include <string>

namespace zt::server {

// PostgreSQL through libpq, for several server processes behind a load balancer sharing one database. The
// first process to start creates and migrates the schema (an advisory lock keeps two from doing it at once);
// commits are synchronous as PostgreSQL's default is. Throws SqlError when it cannot connect.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& conninfo, std::size_t connections);

} // namespace zt::server
