/*
 * Makes random ids, seeds and salts, and hashes and checks player secrets. HashSecret writes the
 * method, work factor and derived key into one text, parted by dollar signs; SecretMatches reads
 * the method and factor back from it and runs the same Derive, so the two must agree on the
 * format. A failure of OpenSSL's generator or key derivation throws, so no caller gets a half-made
 * value.
 */
#include "server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <stdexcept>
#include <vector>

namespace zt::server {

namespace {

// A secret is 256 random bits the server made, so no amount of stretching makes it easier or harder to guess;
// the salt and the keyed hash keep a copied table of hashes from matching anything else, and the small work
// factor keeps every authorised call cheap.
constexpr int kIterations = 1000;
// Changing this text makes SecretMatches refuse every hash stored under the old one.
constexpr const char* kMethod = "pbkdf2-sha256";

std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: byte 0xAF becomes "af".
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 15];
    }
    return out;
}

std::vector<unsigned char> RandomBytes(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    if (RAND_bytes(bytes.data(), int(size)) != 1) {
        throw std::runtime_error("the random generator failed");
    }
    return bytes;
}

// The salt goes in as its hex text, not decoded: 32 characters for the 16 bytes HashSecret draws.
// The result is 64 hex digits.
std::string Derive(std::string_view secret, const std::string& salt, int iterations) {
    unsigned char key[32];
    if (PKCS5_PBKDF2_HMAC(secret.data(), int(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), int(salt.size()), iterations,
                          EVP_sha256(), sizeof key, key) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return Hex(key, sizeof key);
}

} // namespace

std::string RandomHex(std::size_t bytes) {
    const std::vector<unsigned char> random = RandomBytes(bytes);
    return Hex(random.data(), random.size());
}

std::uint64_t RandomSeed() {
    const std::vector<unsigned char> random = RandomBytes(8);
    std::uint64_t seed = 0;
    for (const unsigned char b : random) {
        seed = (seed << 8) | b;
    }
    return seed;
}

PlayerAuth HashSecret(std::string_view secret) {
    PlayerAuth auth;
    auth.salt = RandomHex(16);
    auth.hash = std::string(kMethod) + "$" + std::to_string(kIterations) + "$" +
                Derive(secret, auth.salt, kIterations);
    return auth;
}

bool SecretMatches(std::string_view secret, const PlayerAuth& stored) {
    const std::string prefix = std::string(kMethod) + "$";
    if (stored.hash.rfind(prefix, 0) != 0) {
        return false;
    }
    const std::size_t dollar = stored.hash.find('$', prefix.size());
    if (dollar == std::string::npos) {
        return false;
    }
    int iterations = 0;
    for (std::size_t i = prefix.size(); i < dollar; ++i) {
        const char c = stored.hash[i];
        // The bound is tested before the next digit is added, so the value stays at or below
        // 100000009 and cannot overflow an int.
        if (c < '0' || c > '9' || iterations > 10'000'000) {
            return false;
        }
        iterations = iterations * 10 + (c - '0');
    }
    // An empty number between the dollar signs leaves 0 and ends here.
    if (iterations < 1) {
        return false;
    }
    const std::string expected = stored.hash.substr(dollar + 1);
    const std::string actual = Derive(secret, stored.salt, iterations);
    // CRYPTO_memcmp reads the same length from both sides, so the sizes must be compared first.
    return expected.size() == actual.size() &&
           CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return Hex(digest, sizeof digest);
}

} // namespace zt::server
