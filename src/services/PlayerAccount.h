#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt {

class Log;

// The anonymous account the leaderboard service handed out, kept in the data folder as
// "<company>.<product>.account.json" ({"player", "secret", "server"}), readable by the player's user only.
// The secret is never logged, and never sent to any server but the one that made the account: a settings
// file or a link that names another server gets a fresh account there instead.
struct PlayerAccount {
    std::string player;
    std::string secret;
    std::string server; // the service's address; empty in a file written by hand (taken as the one set)

    static std::string FileName(std::string_view company, std::string_view product);
    // nullopt when there is none; a file that does not read as one, or holds another server's account, is
    // moved aside (logged) so the next sign-in makes a fresh account instead of failing every start.
    static std::optional<PlayerAccount> Load(const std::string& path, const std::string& server, Log& log);
    // From the service's answer to a sign-up; nullopt when the answer is not one.
    static std::optional<PlayerAccount> FromAnswer(std::string_view body);
    bool Save(const std::string& path, Log& log) const;
    std::string Authorization() const { return "Bearer " + player + ":" + secret; }
};

} // namespace zt
