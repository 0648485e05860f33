#pragma once

#include "server/Storage.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zt::server {

// Random identifiers and secrets from the operating system's generator (OpenSSL's RAND_bytes), in lower-case
// hex: player ids, secrets, run ids and salts.
std::string RandomHex(std::size_t bytes);
// A seed for a ranked run, uniformly over the 64-bit range.
std::uint64_t RandomSeed();

// The stored form of a secret: a fresh random salt and PBKDF2-HMAC-SHA256 of the secret with it. The hash
// text names its method and work factor ("pbkdf2-sha256$1000$<hex>"), so a later server can raise the work
// and still read old rows.
PlayerAuth HashSecret(std::string_view secret);
// Compares in constant time, so the answer's timing says nothing about how much of a guess was right.
bool SecretMatches(std::string_view secret, const PlayerAuth& stored);

// SHA-256 in hex, for the body of a report (two sends of the same report are the same bytes) and the tables.
std::string Sha256Hex(std::string_view bytes);

} // namespace zt::server
