/*
 * Hands writes from many threads to one thread that works the connection. Run queues a pointer to
 * a job on its own stack and sleeps; Loop takes a group off the queue, CommitGroup runs it in one
 * transaction, and Loop then marks the jobs done and wakes their callers. The mutex is free while
 * the database works, so new jobs can queue meanwhile.
 */
#include "server/GroupCommit.h"

namespace zt::server {

// thread_ is the last member declared, so the queue and its locks exist before Loop starts.
GroupCommit::GroupCommit(std::unique_ptr<SqlConnection> connection)
    : connection_(std::move(connection)), thread_([this] { Loop(); }) {}

GroupCommit::~GroupCommit() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    thread_.join();
}

void GroupCommit::Run(const Work& work) {
    Job job{&work, nullptr, false};
    {
        std::unique_lock lock(mutex_);
        queue_.push_back(&job);
        queued_.notify_one();
        // The writer holds a pointer into this stack frame, so returning before done is set would
        // leave it dangling.
        finished_.wait(lock, [&] { return job.done; });
    }
    if (job.error) {
        std::rethrow_exception(job.error);
    }
}

void GroupCommit::Loop() {
    for (;;) {
        std::deque<Job*> group;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping ends the loop once the queue is empty, so jobs already queued still run.
            if (queue_.empty()) {
                return;
            }
            while (!queue_.empty() && group.size() < kMaxGroup) {
                group.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        CommitGroup(group);
        {
            const std::lock_guard lock(mutex_);
            for (Job* job : group) {
                job->done = true;
            }
        }
        finished_.notify_all();
    }
}

void GroupCommit::CommitGroup(std::deque<Job*>& group) {
    try {
        connection_->Begin();
        for (Job* job : group) {
            connection_->Savepoint();
            try {
                (*job->work)(*connection_);
                connection_->ReleaseSavepoint();
            } catch (...) {
                job->error = std::current_exception();
                connection_->RollbackToSavepoint();
            }
        }
        connection_->Commit();
    } catch (...) {
        const std::exception_ptr failed = std::current_exception();
        try {
            connection_->Rollback();
        } catch (...) {
            // The transaction is gone with the failure; nothing more to undo.
        }
        for (Job* job : group) {
            // A job that failed by itself keeps its own exception.
            job->error = job->error ? job->error : failed;
        }
    }
}

} // namespace zt::server
