#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace zt {

// One thread that runs file writes in the order they were handed over, so a synced save (write, fsync,
// rename, fsync of the folder) never holds up the frame that asked for it. Whoever hands a write over keeps
// its future and looks at it before touching the same file again; the writer itself knows nothing of files.
//
// Destroying the writer finishes every write handed over before it returns, so a game that quits normally
// loses nothing; a killed process loses only what was still queued, as a synchronous save cut short would.
class FileWriter {
public:
    FileWriter();
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Queues the job behind every earlier one.
    template <typename Result> std::shared_future<Result> Submit(std::function<Result()> job) {
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::shared_future<Result> done = task->get_future().share();
        Enqueue([task] { (*task)(); });
        return done;
    }

    // Returns once every job handed over so far has run.
    void Drain();

private:
    void Enqueue(std::function<void()> job);
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once everything it reads is built
};

} // namespace zt
