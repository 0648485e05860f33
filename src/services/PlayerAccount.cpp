/*
 * Reads, checks and writes the account as a small JSON object. Load (from disk) and FromAnswer
 * (from a sign-up reply) share FromJson, so both accept the same shape and the same token
 * characters. Load also compares the stored server with the one in use and moves the file aside
 * when it can't be used.
 */
#include "services/PlayerAccount.h"

#include "platform/DataFolder.h"
#include "platform/LocalTime.h"
#include "platform/Log.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace zt {

namespace {

constexpr std::size_t kMaxTokenChars = 256;

// Both halves travel in an Authorization header: printable ASCII without blanks or the ":" between them.
bool IsToken(const std::string& text) {
    return !text.empty() && text.size() <= kMaxTokenChars &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < '\x7f' && c != ':'; });
}

std::optional<PlayerAccount> FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto player = json.find("player");
    const auto secret = json.find("secret");
    if (player == json.end() || secret == json.end() || !player->is_string() || !secret->is_string()) {
        return std::nullopt;
    }
    PlayerAccount account{player->get<std::string>(), secret->get<std::string>(), ""};
    if (!IsToken(account.player) || !IsToken(account.secret)) {
        return std::nullopt;
    }
    // A missing server leaves the field empty; one that is not a string rejects the whole account.
    if (const auto server = json.find("server"); server != json.end()) {
        if (!server->is_string()) {
            return std::nullopt;
        }
        account.server = server->get<std::string>();
    }
    return account;
}

} // namespace

std::string PlayerAccount::FileName(std::string_view company, std::string_view product) {
    return SanitizePathPart(company) + "." + SanitizePathPart(product) + ".account.json";
}

std::optional<PlayerAccount> PlayerAccount::Load(const std::string& path, const std::string& server,
                                                 Log& log) {
    if (KindOf(path) == PathKind::Missing) {
        return std::nullopt;
    }
    const auto bytes = ReadFile(path);
    auto account = bytes ? FromJson(nlohmann::json::parse(*bytes, nullptr, false)) : std::nullopt;
    // The null test comes first because the next one dereferences the account. An empty server
    // passes as a match.
    const char* why = !account ? "アカウントファイルが読めないので"
                      : !account->server.empty() && account->server != server
                          ? "別のサーバーのアカウントなので"
                          : nullptr;
    if (why != nullptr) {
        const auto aside = MoveAside(path, LocalTimeStamp());
        log.Warning(std::string(why) + "退避: " + path + " -> " + aside.value_or("(移動できず)"));
        return std::nullopt;
    }
    // Fills in a server the file left empty, so a later Save records it.
    account->server = server;
    return account;
}

// The server stays empty unless the answer names one, and Save writes the field as it stands.
std::optional<PlayerAccount> PlayerAccount::FromAnswer(std::string_view body) {
    return FromJson(nlohmann::json::parse(body, nullptr, false));
}

bool PlayerAccount::Save(const std::string& path, Log& log) const {
    const nlohmann::json json = {{"player", player}, {"secret", secret}, {"server", server}};
    return WritePrivateFileAtomic(path, json.dump(2) + "\n", log);
}

} // namespace zt
