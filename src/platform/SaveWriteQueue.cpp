/*
 * Keeps the outcomes of background file writes in the order they were handed over, as shared
 * futures with the oldest at the front. SaveStore wraps a write with LatestOnly, passes it to Hand
 * and later collects its outcome with TakeOldest. Hand and FollowNewest need a writer, and
 * FollowNewest and TakeOldest also need a pending write.
 */
#include "platform/SaveWriteQueue.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace zt {

namespace {

bool Done(const std::shared_future<SaveOutcome>& write) {
    return write.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

SaveWriteQueue::Write SaveWriteQueue::LatestOnly(Write write) {
    // Each wrapped write remembers its number. If write 5 is wrapped before write 4 starts, 4
    // skips the disk and reports itself superseded; one already running is not stopped.
    const std::uint64_t number = ++*lastWrite_;
    return [write = std::move(write), last = lastWrite_, number] {
        if (last->load() != number) {
            SaveOutcome outcome;
            outcome.superseded = true;
            return outcome;
        }
        return write();
    };
}

void SaveWriteQueue::Hand(Write write) {
    pending_.push_back(writer_->Submit(std::move(write)));
}

void SaveWriteQueue::FollowNewest() {
    // Waiting inside the task relies on the writer running tasks in order, so the earlier one has
    // finished by then. Clearing `wrote` makes SaveStore count this save without updating its
    // stamp or change flag again.
    pending_.push_back(writer_->Submit(Write([before = pending_.back()] {
        SaveOutcome outcome = before.get();
        outcome.wrote = false;
        return outcome;
    })));
}

std::optional<bool> SaveWriteQueue::NewestDoneFailed() const {
    // The writes finish in order: the newest one done tells (one left out tells nothing yet).
    const SaveOutcome* newest = nullptr;
    for (const std::shared_future<SaveOutcome>& write : pending_) {
        if (!Done(write)) {
            break;
        }
        newest = write.get().superseded ? newest : &write.get();
    }
    return newest != nullptr ? std::optional<bool>(!newest->result.ok) : std::nullopt;
}

SaveOutcome SaveWriteQueue::TakeOldest() {
    // Blocks until the write is done, and copies the outcome before the pop lets go of the future.
    SaveOutcome outcome = pending_.front().get();
    pending_.pop_front();
    if (outcome.superseded) {
        // Fares as the write that took its place, which is behind it in the queue.
        const auto replacing = std::find_if(pending_.begin(), pending_.end(),
                                            [](const auto& later) { return !later.get().superseded; });
        outcome.result = replacing != pending_.end() ? replacing->get().result : WriteResult{};
    }
    return outcome;
}

std::optional<SaveOutcome> SaveWriteQueue::TakeOldestIfDone() {
    if (pending_.empty() || !Done(pending_.front())) {
        return std::nullopt;
    }
    return TakeOldest();
}

} // namespace zt
