#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <httplib.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zt::test {

// A real zartuga-server process: started with the given options on a free port, read for the port it bound,
// stopped with SIGTERM (or killed with SIGKILL) by the test.
class ServerProcess {
public:
    ServerProcess(std::string executable, std::vector<std::string> args, std::string logFile)
        : executable_(std::move(executable)), args_(std::move(args)), logFile_(std::move(logFile)) {
        Start();
    }
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    bool running() const { return pid_ > 0; }

    // SIGTERM, then the exit status (-1 when it did not exit by itself).
    int Stop() { return End(SIGTERM); }
    int Kill() { return End(SIGKILL); }

    // Starts it again with the same options and on the same port, as a restarted service would.
    void Restart() {
        End(SIGTERM);
        for (std::string& a : args_) {
            if (a.rfind("127.0.0.1:", 0) == 0) {
                a = "127.0.0.1:" + std::to_string(port_);
            }
        }
        Start();
    }

private:
    void Start() {
        int out[2];
        if (::pipe(out) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile_.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        std::vector<char*> argv{executable_.data()};
        for (std::string& a : args_) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, executable_.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            ::close(out[0]);
            pid_ = -1;
            throw std::runtime_error("cannot start " + executable_);
        }
        port_ = ReadPort(out[0]);
        ::close(out[0]);
        if (port_ <= 0) {
            End(SIGKILL);
            throw std::runtime_error("the server did not start; see " + logFile_);
        }
    }

    // The first line: "zartuga-server: listening on 127.0.0.1:PORT (content ...)".
    static int ReadPort(int fd) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) {
                continue;
            }
            char buffer[256];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            line.append(buffer, std::size_t(n));
        }
        const std::size_t at = line.find("127.0.0.1:");
        return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 10);
    }

    int End(int signal) {
        if (pid_ <= 0) {
            return -1;
        }
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string executable_;
    std::vector<std::string> args_;
    std::string logFile_;
    pid_t pid_ = -1;
    int port_ = -1;
};

// A fresh database for one server: a new SQLite file in a temporary folder, or, when ZARTUGA_TEST_POSTGRES
// names a PostgreSQL (the CI script starts one of its own), a new database in it.
class TestDatabase {
public:
    TestDatabase() : folder_(MakeFolder()) {
        try {
            CreateDatabase();
        } catch (...) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
            throw;
        }
    }
    ~TestDatabase() {
        if (!dbName_.empty()) {
            Admin(base_, "DROP DATABASE IF EXISTS " + dbName_ + " WITH (FORCE)");
        }
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool postgres() const { return !dbName_.empty(); }
    // The options that point a server at this database.
    std::vector<std::string> Options() const {
        if (postgres()) {
            return {"--postgres", conninfo_};
        }
        return {"--db", folder_ + "/board.sqlite"};
    }
    const std::string& folder() const { return folder_; }

private:
    void CreateDatabase() {
        const char* pg = std::getenv("ZARTUGA_TEST_POSTGRES");
        if (pg == nullptr || *pg == '\0') {
            return;
        }
        const std::string name =
            "zt_" + std::to_string(std::random_device{}()) + "_" + std::to_string(::getpid());
        Admin(pg, "CREATE DATABASE " + name);
        base_ = pg;
        conninfo_ = std::string(pg) + " dbname=" + name;
        dbName_ = name;
    }

    static std::string MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zartuga-server-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        return pattern;
    }

    // The database names are the test's own digits; nothing from outside reaches these statements.
    static void Admin(const std::string& conninfo, const std::string& sql) {
        PGconn* conn = PQconnectdb((conninfo + " dbname=postgres").c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            const std::string why = PQerrorMessage(conn);
            PQfinish(conn);
            throw std::runtime_error("cannot reach the test PostgreSQL: " + why);
        }
        PGresult* r = PQexec(conn, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const std::string why = PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(conn);
        if (!ok) {
            throw std::runtime_error(sql + ": " + why);
        }
    }

    std::string folder_;
    std::string base_;
    std::string conninfo_;
    std::string dbName_;
};

} // namespace zt::test
