#pragma once

#include "platform/DataFolder.h"
#include "platform/FileWriter.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace zt {

// What one save did: whether bytes went to the file, and the file they left.
struct SaveOutcome {
    WriteResult result;
    bool wrote = false;
    std::optional<FileStamp> stamp;
    bool superseded = false; // left out for a later write of the same store
};

// The writes of one save store on their way through a writer's thread, oldest first. A write still queued
// when a later one of the same store is handed over is left out: the later one holds its values and more, so
// a slow disk gets fewer writes instead of a longer queue, and the one left out fares as the write that took
// its place. Outcomes are taken in the order the writes were handed over.
class SaveWriteQueue {
public:
    using Write = std::function<SaveOutcome()>;

    // nullptr (the default) writes in the calling thread. Only an empty queue changes its writer.
    void SetWriter(FileWriter* writer) { writer_ = writer; }
    FileWriter* writer() const { return writer_; }
    bool empty() const { return pending_.empty(); }
    // So many writes on their way that the next one waits for the oldest: a disk that slow holds the game
    // back rather than the memory growing.
    bool full() const { return pending_.size() >= kMostPending; }

    // The write, left out when it runs after a later one was made.
    Write LatestOnly(Write write);
    // Hands the write to the writer's thread, behind every earlier one.
    void Hand(Write write);
    // A save of the values the newest write on its way holds already: done when that one is, and fares as it
    // does, without writing.
    void FollowNewest();
    // Whether the newest write that is done failed; nullopt while none is done but ones left out.
    std::optional<bool> NewestDoneFailed() const;
    // The oldest write's outcome, waited for.
    SaveOutcome TakeOldest();
    // The oldest write's outcome if it is done.
    std::optional<SaveOutcome> TakeOldestIfDone();

private:
    static constexpr std::size_t kMostPending = 8;

    FileWriter* writer_ = nullptr;
    std::deque<std::shared_future<SaveOutcome>> pending_;
    // The number of the latest write made, read by the queued writes on the writer's thread.
    std::shared_ptr<std::atomic<std::uint64_t>> lastWrite_ = std::make_shared<std::atomic<std::uint64_t>>(0);
};

} // namespace zt
