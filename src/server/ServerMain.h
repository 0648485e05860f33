#pragma once

#include "server/RunReplayer.h"

#include <functional>
#include <memory>

namespace zt::server {

using ReplayerFactory = std::function<std::unique_ptr<RunReplayer>(const ContentTables&)>;

// The whole server process: options, tables, storage, workers, HTTP; returns the exit code (2 for bad
// options, 1 when it cannot start). SIGINT and SIGTERM stop it cleanly.
int RunServer(int argc, char** argv, const ReplayerFactory& makeReplayer);

} // namespace zt::server
