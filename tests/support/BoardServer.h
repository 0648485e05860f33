#pragma once

#include "services/CurlTransport.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zt::test {

// A leaderboard service really started as a process of its own on a free loopback port, answering over
// real HTTP; stopped (and started again on the same port and database) by the test. Which program it is
// comes from the build (ZARTUGA_TEST_BOARD_SERVER: a command taking --db FILE --listen HOST:PORT).
class BoardServer {
public:
    // `extra`: more options for the server (a fixed clock, `--now`).
    explicit BoardServer(const std::string& folder, std::vector<std::string> extra = {})
        : db_(folder + "board.db"), log_(folder + "board-server.log"), port_(FreePort()),
          extra_(std::move(extra)) {
        Start();
    }
    ~BoardServer() { Stop(); }
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool running() const { return pid_ > 0; }

    // True once it answers its health check.
    bool Start() {
        if (pid_ > 0) {
            return true;
        }
        std::vector<std::string> args;
        std::istringstream words(ZARTUGA_TEST_BOARD_SERVER);
        for (std::string w; words >> w;) {
            args.push_back(w);
        }
        args.insert(args.end(), {"--db", db_, "--listen", "127.0.0.1:" + std::to_string(port_)});
        args.insert(args.end(), extra_.begin(), extra_.end());
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_addopen(&files, 2, log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        pid_t pid = 0;
        const int failed = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (failed != 0) {
            return false;
        }
        pid_ = pid;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < limit) {
            if (Call("GET", "/v1/health").status == 200) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

    // One request, waited for: the test's own look at the service.
    HttpAnswer Call(const std::string& method, const std::string& path, const std::string& body = "",
                    const std::string& authorization = "") {
        HttpRequest request;
        request.method = method;
        request.url = url() + path;
        request.body = body;
        request.authorization = authorization;
        request.timeoutSeconds = 5;
        HttpAnswer answer;
        bool done = false;
        transport_.Send(request, [&](const HttpAnswer& a) {
            answer = a;
            done = true;
        });
        while (!done) {
            transport_.Deliver();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer;
    }

private:
    // Bound and let go again: the port was free a moment ago, which is all a loopback test needs.
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            port = ntohs(address.sin_port);
        }
        ::close(fd);
        return port;
    }

    std::string db_;
    std::string log_;
    int port_;
    std::vector<std::string> extra_;
    pid_t pid_ = -1;
    CurlTransport transport_;
};

} // namespace zt::test
