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

ObjectStore::ObjectStore() : kept_(Units(kLargestKept) + 1) {}

ObjectStore::~ObjectStore() {
    std::allocator<Unit> allocator;
    for (std::size_t units = 0; units < kept_.size(); ++units) {
        for (Unit* block : kept_[units]) {
            allocator.deallocate(block, units);
        }
    }
}

void* ObjectStore::Allocate(std::size_t bytes) {
    const std::size_t units = Units(bytes == 0 ? 1 : bytes);
    if (units < kept_.size() && !kept_[units].empty()) {
        Unit* block = kept_[units].back();
        kept_[units].pop_back();
        return block;
    }
    return std::allocator<Unit>().allocate(units);
}

void ObjectStore::Free(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    const std::size_t units = Units(bytes == 0 ? 1 : bytes);
    Unit* unit = static_cast<Unit*>(block);
    if (kKeepBlocks && units < kept_.size() && kept_[units].size() < kKeptPerSize) {
        try {
            kept_[units].push_back(unit);
            return;
        } catch (...) {
            // No room for the list to grow: the block simply goes back.
        }
    }
    std::allocator<Unit>().deallocate(unit, units);
}

} // namespace zt
