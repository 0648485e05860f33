#pragma once

#include "server/SqlConnection.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zt::server {

// One writer thread for a database that takes one writer at a time (SQLite): the writes that queue up while
// a transaction commits go into the next transaction together, each in a savepoint of its own, and the whole
// group is synced once. Every caller waits until its write is on the disk, so durability is the same as a
// commit per write; only the number of syncs shrinks as the queue grows.
class GroupCommit {
public:
    using Work = std::function<void(SqlConnection&)>;

    static constexpr std::size_t kMaxGroup = 64;

    explicit GroupCommit(std::unique_ptr<SqlConnection> connection);
    ~GroupCommit();
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Runs `work` inside a transaction and returns once that transaction is committed. An exception from
    // `work` undoes its own changes only and is thrown here; a failed commit is thrown to every write of it.
    void Run(const Work& work);

private:
    struct Job {
        const Work* work;
        std::exception_ptr error;
        bool done = false;
    };

    void Loop();
    void CommitGroup(std::deque<Job*>& group);

    std::unique_ptr<SqlConnection> connection_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace zt::server
