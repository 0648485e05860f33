#pragma once

#include <cstddef>
#include <vector>

namespace zt {

// Memory for the objects and components of one world, kept by size when they are removed and handed out
// again for the next ones. A battle builds and removes hundreds of small trees a run (drawn cards, effects,
// guess marks), a few dozen blocks of a handful of sizes at a time; the general allocator keeps only a few
// blocks of a size at hand and merges the rest into its bins, which costs more than the building itself.
class ObjectStore {
public:
    ObjectStore();
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    // A block of at least `bytes`, aligned for any type.
    void* Allocate(std::size_t bytes);
    // Takes back a block that Allocate gave for the same `bytes`.
    void Free(void* block, std::size_t bytes) noexcept;

private:
    using Unit = std::max_align_t;
    // Larger blocks are rare (a screen's manager, a database) and go straight back.
    static constexpr std::size_t kLargestKept = 1024;
    // Enough for the largest screen's worth of one size; more is returned.
    static constexpr std::size_t kKeptPerSize = 1024;

    static std::size_t Units(std::size_t bytes) { return (bytes + sizeof(Unit) - 1) / sizeof(Unit); }

    // A kept block holds the link to the next kept block of its size, so keeping and handing out a block
    // touch only the block and the head of its list: a card's removal and the next card's building free and
    // take dozens of blocks, and a list of pointers beside them cost more than the rest of the bookkeeping.
    struct KeptBlock {
        KeptBlock* next;
    };
    struct SizeList {
        KeptBlock* head = nullptr;
        std::size_t count = 0;
    };
    std::vector<SizeList> kept_; // by size in units
};

// Lets a container of the object tree (an object's children and components) keep its elements in the store.
template <class T> class StoreAllocator {
public:
    using value_type = T;

    explicit StoreAllocator(ObjectStore& store) noexcept : store_(&store) {}
    template <class U> StoreAllocator(const StoreAllocator<U>& other) noexcept : store_(other.store_) {}

    T* allocate(std::size_t n) { return static_cast<T*>(store_->Allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { store_->Free(block, n * sizeof(T)); }

    template <class U> bool operator==(const StoreAllocator<U>& other) const noexcept {
        return store_ == other.store_;
    }

private:
    template <class U> friend class StoreAllocator;
    ObjectStore* store_;
};

} // namespace zt
