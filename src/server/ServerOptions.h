#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zt::server {

struct ServerOptions {
    std::string db;       // SQLite file
    std::string postgres; // libpq connection string, instead of db
    std::string host = "127.0.0.1";
    int port = 8787;                 // 0: any free port (the chosen one is printed)
    std::string resources;           // where the content tables are; the source tree's assets by default
    std::optional<std::int64_t> now; // a fixed instant for tests
    int threads = 256;               // connections answered at once (a kept-alive connection holds one)
    int verifiers = 0;               // replay workers; 0: one per core
    int connections = 32;            // database connections per process
    int ratePerAddress = 1200;       // requests per minute; 0: no limit
    int ratePerPlayer = 240;
    bool trustProxy = false; // take the client's address from the last X-Forwarded-For hop
    std::string corsOrigin = "*";
    std::size_t maxBody = 256 * 1024;
    bool help = false;
};

// The options, or a one-line error (the caller prints it and exits 2).
std::variant<ServerOptions, std::string> ParseServerOptions(const std::vector<std::string>& args);
const char* ServerUsage();

} // namespace zt::server
