/*
 * Hands out blocks of memory in whole units and keeps freed ones in a list per size for reuse.
 * Free pushes a block on its list and Allocate pops the latest one; the destructor gives back
 * those still listed. Blocks carry no record of their size, so Free must get the same byte count
 * as Allocate did.
 */
#include "platform/ObjectStore.h"

#include <memory>

namespace zt {

namespace {

// The sanitizer build hands every block back, so that a use after removal is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif
#else
constexpr bool kKeepBlocks = true;
#endif

} // namespace

// The lists are indexed by the unit count itself, hence one more than the largest.
ObjectStore::ObjectStore() : kept_(Units(kLargestKept) + 1) {}

ObjectStore::~ObjectStore() {
    std::allocator<Unit> allocator;
    for (std::size_t units = 0; units < kept_.size(); ++units) {
        KeptBlock* block = kept_[units].head;
        while (block != nullptr) {
            KeptBlock* next = block->next;
            std::destroy_at(block);
            allocator.deallocate(reinterpret_cast<Unit*>(block), units);
            block = next;
        }
    }
}

void* ObjectStore::Allocate(std::size_t bytes) {
    // Zero bytes count as one here and in Free, so both arrive at the same list.
    const std::size_t units = Units(bytes == 0 ? 1 : bytes);
    if (units < kept_.size() && kept_[units].head != nullptr) {
        SizeList& list = kept_[units];
        KeptBlock* block = list.head;
        list.head = block->next;
        --list.count;
        std::destroy_at(block);
        return block;
    }
    return std::allocator<Unit>().allocate(units);
}

void ObjectStore::Free(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    const std::size_t units = Units(bytes == 0 ? 1 : bytes);
    if (kKeepBlocks && units < kept_.size() && kept_[units].count < kKeptPerSize) {
        SizeList& list = kept_[units];
        // The link is built inside the freed block, so keeping it takes no further memory.
        list.head = std::construct_at(static_cast<KeptBlock*>(block), KeptBlock{list.head});
        ++list.count;
        return;
    }
    std::allocator<Unit>().deallocate(static_cast<Unit*>(block), units);
}

} // namespace zt
