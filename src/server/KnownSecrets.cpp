/*
 * Keeps one HMAC-SHA256 digest per player, so that a repeated secret is confirmed by a comparison.
 * Remember expects a secret that has already been checked elsewhere; Knows recomputes the digest
 * and compares, and its false means "not known here", not "wrong".
 */
#include "server/KnownSecrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace zt::server {

KnownSecrets::KnownSecrets(std::size_t capacity) : capacity_(capacity) {
    if (RAND_bytes(key_.data(), int(key_.size())) != 1) {
        throw std::runtime_error("the random generator failed");
    }
}

KnownSecrets::Digest KnownSecrets::DigestOf(std::string_view secret) const {
    Digest digest{};
    unsigned int size = 0;
    if (HMAC(EVP_sha256(), key_.data(), int(key_.size()),
             reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest.data(),
             &size) == nullptr ||
        size != digest.size()) {
        throw std::runtime_error("HMAC failed");
    }
    return digest;
}

bool KnownSecrets::Knows(const std::string& player, std::string_view secret) const {
    const Digest digest = DigestOf(secret);
    const std::lock_guard lock(mutex_);
    const auto it = digests_.find(player);
    // CRYPTO_memcmp takes the same time wherever the digests differ.
    return it != digests_.end() && CRYPTO_memcmp(it->second.data(), digest.data(), digest.size()) == 0;
}

void KnownSecrets::Remember(const std::string& player, std::string_view secret) {
    const Digest digest = DigestOf(secret);
    // The digest is computed before the lock is taken, so threads can hash side by side.
    const std::lock_guard lock(mutex_);
    if (digests_.size() >= capacity_) {
        digests_.clear();
    }
    digests_[player] = digest;
}

} // namespace zt::server
