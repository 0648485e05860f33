#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zt::server {

// The secrets this process has already checked against their stored hash, so that a player's later calls
// cost one keyed SHA-256 instead of the stored hash's work. A secret never changes once issued: a digest that
// matched once stays right, and any other secret for the same player goes to the stored hash again. Only a
// keyed digest is held, under a key random to the process, so the table matches nothing outside it. Full, it
// starts again empty (the stored hash answers meanwhile).
class KnownSecrets {
public:
    explicit KnownSecrets(std::size_t capacity = 1 << 17);

    bool Knows(const std::string& player, std::string_view secret) const;
    void Remember(const std::string& player, std::string_view secret);

private:
    using Digest = std::array<unsigned char, 32>;
    Digest DigestOf(std::string_view secret) const;

    Digest key_{};
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Digest> digests_;
};

} // namespace zt::server
