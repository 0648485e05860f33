/*
 * Answers the ranking service's requests, turning each into a status and a JSON body. A player's
 * request passes Authorize first, then the checks on its body or query, and only then reaches the
 * storage. StartRun stores a run with its player and seed, and Report later holds an online report
 * against that run. A report then goes through Judge, which replays it in the worker pool, and
 * Commit, which hands the verdict to the storage. The storage, pool, verifier, clock and limiter
 * are borrowed and must outlive the Api.
 */
#include "server/Api.h"

#include "dungeon/DailyChallenge.h"
#include "platform/Clock.h"
#include "server/Secrets.h"
#include "shell/LocalGameServices.h"

#include <charconv>

namespace zt::server {

namespace {

using json = nlohmann::json;

// The words a client sends as the board. DailyKey puts its own "daily" into the keys, so changing
// the word here does not move the stored boards.
constexpr const char* kBoard = "ranking";
constexpr const char* kDailyBoard = "daily";
// Counted in bytes as sent, before the name is cleaned.
constexpr std::size_t kMaxNameBytes = 256;
// Both the largest page and the one a listing gets when it names no limit.
constexpr std::int64_t kMaxLimit = 100;
// Deeper pages cost a walk of the index as long as the offset; the players around one's own rank need none.
constexpr std::int64_t kMaxOffset = 100'000;
constexpr std::int64_t kMaxAround = 50;
// How long a report waits for its replay before the client is told to come back.
constexpr auto kReplayWait = std::chrono::seconds(30);
// Ten minutes, sent with a verdict that is not lasting.
constexpr int kUnjudgedRetrySeconds = 600;

// Exact length and lowercase only: "AB" is refused where "ab" passes, so an id has one spelling as
// a key.
bool IsHex(std::string_view text, std::size_t size) {
    return text.size() == size && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A JSON object body, or nothing: a body that is not JSON, not an object or nested too deep.
std::optional<json> ObjectBody(const std::string& body) {
    // Depth is checked before the parse, so text nested too deep never reaches the parser.
    if (!ShallowJson(body)) {
        return std::nullopt;
    }
    // With exceptions turned off, broken text gives a discarded value, which the next test
    // catches.
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return std::nullopt;
    }
    return doc;
}

// The cleaned name of a body's "name" (absent: the default name); nullopt when it is not a short text.
std::optional<std::string> NameOf(const json& body) {
    const auto it = body.find("name");
    if (it == body.end()) {
        return SanitizePlayerName("");
    }
    // The type is tested first because get_ref throws on a value that is not a string.
    if (!it->is_string() || it->get_ref<const std::string&>().size() > kMaxNameBytes) {
        return std::nullopt;
    }
    return SanitizePlayerName(it->get_ref<const std::string&>());
}

// A query value: absent gives `fallback`; present must be digits within [low, high].
std::optional<std::int64_t> QueryNumber(const std::optional<std::string>& text, std::int64_t fallback,
                                        std::int64_t low, std::int64_t high) {
    if (!text) {
        return fallback;
    }
    std::int64_t value = 0;
    // from_chars reports empty text and overflow as errors and takes no leading space or plus
    // sign. It stops at the first character that is no digit, so "10x" parses as 10 but fails the
    // end test.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

json RowJson(const BoardRow& row) {
    return {{"rank", row.rank}, {"name", row.name}, {"floor", row.floor}, {"offline", row.offline}};
}

// Fresh and repeated answers both pass through here, so a client sees the same body each time.
// Text that does not parse becomes an empty object under the stored status.
Reply Stored(const StoredAnswer& answer) {
    json body = json::parse(answer.body, nullptr, false);
    return Reply{answer.status, body.is_discarded() ? json::object() : body};
}

} // namespace

// Commit writes this same {"refused": reason} body itself, because it needs it as text to store;
// the two must keep one shape.
Reply Refusal(int status, std::string_view reason) {
    return Reply{status, {{"refused", reason}}};
}

std::optional<std::pair<std::string, std::string>> ParseBearer(std::string_view header) {
    constexpr std::string_view kScheme = "Bearer ";
    // substr cuts to what is there, so a header shorter than the scheme compares unequal instead
    // of throwing.
    if (header.substr(0, kScheme.size()) != kScheme) {
        return std::nullopt;
    }
    const std::string_view token = header.substr(kScheme.size());
    // Splits at the first colon: "Bearer a:b:c" gives "a" and "b:c". Lengths and digits are left
    // to Authorize.
    const std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{std::string(token.substr(0, colon)), std::string(token.substr(colon + 1))};
}

Api::Api(Storage& storage, const ReportVerifier& verifier, VerifyPool& pool, const BoardClock& clock,
         RateLimiter& perPlayer, std::string contentVersion)
    : storage_(storage), verifier_(verifier), pool_(pool), clock_(clock), perPlayer_(perPlayer),
      contentVersion_(std::move(contentVersion)) {}

Reply Api::Health() const {
    return Reply{200, {{"ok", true}, {"version", ZARTUGA_VERSION}, {"content", contentVersion_}}};
}

// The shape is checked before any lookup, so a malformed token costs no storage read. An unknown
// player and a wrong secret get the same answer.
std::variant<std::string, Reply> Api::Authorize(const ApiRequest& request) {
    const auto bearer = ParseBearer(request.authorization);
    if (!bearer || !IsHex(bearer->first, 32) || !IsHex(bearer->second, 64)) {
        return Refusal(401, "unauthorized");
    }
    // A pair that passed the check is remembered, so later requests can skip the storage read and
    // the hash. Remember must stay behind SecretMatches, or a wrong secret would be let in.
    if (!knownSecrets_.Knows(bearer->first, bearer->second)) {
        const std::optional<PlayerAuth> stored = storage_.FindPlayer(bearer->first);
        if (!stored || !SecretMatches(bearer->second, *stored)) {
            return Refusal(401, "unauthorized");
        }
        knownSecrets_.Remember(bearer->first, bearer->second);
    }
    // Taken only once the secret has been checked, so requests with a wrong secret do not use up
    // the player's allowance.
    if (const auto wait = perPlayer_.Take("player:" + bearer->first)) {
        Reply busy = Refusal(429, "too-many-requests");
        busy.retryAfter = *wait;
        return busy;
    }
    return bearer->first;
}

Reply Api::SignUp(const ApiRequest& request) {
    const std::optional<json> body = ObjectBody(request.body);
    const std::optional<std::string> name = body ? NameOf(*body) : std::nullopt;
    if (!name) {
        return Refusal(400, "malformed");
    }
    // Authorize demands 32 and 64 hex digits, so these sizes and its checks must change together.
    // The storage gets the secret's hash; the secret itself goes out in this reply.
    const std::string player = RandomHex(16);
    const std::string secret = RandomHex(32);
    storage_.CreatePlayer(player, *name, HashSecret(secret), clock_.Now());
    return Reply{200, {{"player", player}, {"secret", secret}, {"name", *name}}};
}

Reply Api::Rename(const ApiRequest& request) {
    auto who = Authorize(request);
    if (auto* refused = std::get_if<Reply>(&who)) {
        return *refused;
    }
    const std::optional<json> body = ObjectBody(request.body);
    // NameOf gives the default name for an absent one, so without the contains test a body of {}
    // would overwrite the player's name.
    const std::optional<std::string> name = body && body->contains("name") ? NameOf(*body) : std::nullopt;
    if (!name) {
        return Refusal(400, "malformed");
    }
    storage_.SetName(std::get<std::string>(who), *name);
    return Reply{200, {{"name", *name}}};
}

Reply Api::StartRun(const ApiRequest& request) {
    auto who = Authorize(request);
    if (auto* refused = std::get_if<Reply>(&who)) {
        return *refused;
    }
    const std::optional<json> body = ObjectBody(request.body);
    // A body that is no object leaves the board empty, which ends in the same refusal as an
    // unknown board. Past the daily test, the body is therefore known to exist.
    const std::string board = body ? body->value("board", std::string()) : std::string();
    if (board == kDailyBoard) {
        return StartDailyRun(std::get<std::string>(who), *body);
    }
    if (board != kBoard) {
        return Refusal(400, "malformed");
    }
    const std::string run = RandomHex(16);
    // Kept as text, since Report compares the seeds as text.
    const std::string seed = std::to_string(RandomSeed());
    storage_.IssueRun(run, std::get<std::string>(who), kBoard, seed, clock_.Now());
    return Reply{200, {{"run", run}, {"seed", seed}}};
}

// The day's seed comes from the date alone, the same for everyone; the server hands it out only on that day
// (in Japan), so a run it issued is one begun on its day.
Reply Api::StartDailyRun(const std::string& player, const json& body) {
    const auto date = body.find("date");
    if (date == body.end() || !date->is_string() || !ParseDate(date->get<std::string>())) {
        return Refusal(400, "malformed");
    }
    const std::string day = date->get<std::string>();
    // Only today will do for starting a run. DailyRefusal also lets past days through, so a run
    // begun before midnight can be reported after it.
    if (day != JapanDate(clock_.Now())) {
        return Refusal(422, "not-today");
    }
    const std::string run = RandomHex(16);
    const std::string seed = std::to_string(DailyChallenge::SeedOf(*ParseDate(day)));
    storage_.IssueRun(run, player, kDailyBoard, seed, clock_.Now());
    return Reply{200, {{"run", run}, {"seed", seed}, {"date", day}}};
}

Reply Api::Report(const ApiRequest& request) {
    auto who = Authorize(request);
    if (auto* refused = std::get_if<Reply>(&who)) {
        return *refused;
    }
    const std::string& player = std::get<std::string>(who);
    auto parsed = ParseRunReport(request.body);
    if (std::holds_alternative<Malformed>(parsed)) {
        return Refusal(422, "malformed");
    }
    // Shared with the worker that replays it, so a request that stops waiting leaves it nothing dangling.
    const auto report = std::make_shared<const RunReport>(std::move(std::get<RunReport>(parsed)));
    if (report->board != kBoard && report->board != kDailyBoard) {
        return Refusal(422, "malformed");
    }
    // Hashes the raw bytes, so the same report with other spacing counts as a different one.
    const std::string bodyHash = Sha256Hex(request.body);
    // Looked up before the other checks: a client that lost the reply and sends the same bytes
    // again gets its first answer, not a refusal for a used run. Other bytes for the same run are
    // refused.
    if (const std::optional<StoredAnswer> earlier = storage_.FindAnswer(player, report->run)) {
        return earlier->bodyHash == bodyHash ? Stored(*earlier) : Refusal(422, "seed-reused");
    }
    // Goes through Commit like a replayed verdict, so the refusal is handed to the storage as
    // lasting.
    if (const std::string why = DailyRefusal(*report); !why.empty()) {
        return Commit(player, *report, bodyHash, Verdict{false, 0, why, true});
    }
    // An offline report has no issued run to be held against, so it goes straight to the replay.
    if (!report->offline) {
        const std::optional<IssuedRun> run = storage_.FindRun(report->run);
        if (!run || run->player != player || run->seed != report->seed) {
            return Commit(player, *report, bodyHash, Verdict{false, 0, "seed-unknown", true});
        }
        if (run->used) {
            return Refusal(422, "seed-reused");
        }
    }
    return Judge(player, report, bodyHash);
}

// What the day's board asks beyond a ranking report, before any replay: a day that has begun in Japan, and
// that day's seed (another day's run, or a seed of one's own, is not the day's challenge). The deck is the
// replay's to check, as it needs the tables.
std::string Api::DailyRefusal(const RunReport& report) const {
    if (report.board != kDailyBoard) {
        return {};
    }
    // Dates of the form YYYY-MM-DD sort as text in calendar order, so "2027-01-05" is refused
    // while it is still "2027-01-04" in Japan.
    if (report.daily > JapanDate(clock_.Now())) {
        return "not-today";
    }
    if (report.seed != std::to_string(DailyChallenge::SeedOf(*ParseDate(report.daily)))) {
        return "seed-unknown";
    }
    return {};
}

Reply Api::Judge(const std::string& player, std::shared_ptr<const RunReport> report,
                 const std::string& bodyHash) {
    // The job holds the verifier and the shared report, not this object or the request, so it can
    // end after the reply has gone. The verifier must outlive the pool's jobs.
    auto pending = pool_.Submit([verifier = &verifier_, report] { return verifier->Verify(*report); });
    if (!pending) {
        return Refusal(503, "busy");
    }
    if (pending->wait_for(kReplayWait) != std::future_status::ready) {
        return Refusal(503, "busy");
    }
    const Verdict verdict = pending->get();
    // A server that cannot replay has judged nothing: the client keeps the report and sends it again.
    if (!verdict.accepted && !verdict.lasting) {
        // Nothing is committed here: a stored refusal would be repeated to the client each time it
        // sent the report again.
        Reply later = Refusal(503, verdict.refusal);
        later.retryAfter = kUnjudgedRetrySeconds;
        return later;
    }
    return Commit(player, *report, bodyHash, verdict);
}

Reply Api::Commit(const std::string& player, const RunReport& report, const std::string& bodyHash,
                  const Verdict& verdict) {
    ReportCommit commit{player,           report.run,    report.offline,  bodyHash,
                        verdict.accepted, verdict.floor, verdict.refusal, {},
                        clock_.Now()};
    // A daily run enters the board of its own date, even when reported days later; a ranking run
    // enters the periods of the moment it is committed. That moment is read once, so the boards
    // agree with the commit's time.
    commit.boards = report.board == kDailyBoard ? std::vector<BoardKey>{*DailyKey(report.daily)}
                                                : BoardKeysAt(kBoard, commit.nowSeconds);
    // The rank comes from the storage, so the answer is built in a callback. It captures locals by
    // reference and must run before CommitReport returns.
    const StoredAnswer answer = storage_.CommitReport(commit, [&](std::int64_t rank) {
        if (!verdict.accepted) {
            return StoredAnswer{422, json{{"refused", verdict.refusal}}.dump(), {}};
        }
        return StoredAnswer{200, json{{"floor", verdict.floor}, {"rank", rank}}.dump(), {}};
    });
    return Stored(answer);
}

std::optional<BoardKey> Api::KeyOf(const ApiRequest& request) const {
    if (request.board == kDailyBoard) {
        return DailyKey(request.span);
    }
    return ListingKey(kBoard, request.span, clock_.Now());
}

Reply Api::Board(const ApiRequest& request) {
    const auto key = KeyOf(request);
    // Values out of range are refused, not cut: a limit of 101 gets a 400, as does 0, while an
    // offset of 0 is fine.
    const auto limit = QueryNumber(request.limit, kMaxLimit, 1, kMaxLimit);
    const auto offset = QueryNumber(request.offset, 0, 0, kMaxOffset);
    if (!key || !limit || !offset) {
        return Refusal(400, "malformed");
    }
    const BoardPage page = storage_.Top(*key, *limit, *offset);
    json records = json::array();
    for (const BoardRow& row : page.rows) {
        records.push_back(RowJson(row));
    }
    return Reply{200, {{"players", page.players}, {"records", std::move(records)}}};
}

Reply Api::Standing(const ApiRequest& request) {
    auto who = Authorize(request);
    if (auto* refused = std::get_if<Reply>(&who)) {
        return *refused;
    }
    const auto key = KeyOf(request);
    const auto around = QueryNumber(request.around, 5, 0, kMaxAround);
    if (!key || !around) {
        return Refusal(400, "malformed");
    }
    const PlayerStanding standing = storage_.Standing(*key, std::get<std::string>(who), *around);
    json rows = json::array();
    for (const BoardRow& row : standing.around) {
        rows.push_back(RowJson(row));
    }
    json body = {{"players", standing.players}, {"around", std::move(rows)}};
    // A player without a place on this board gets null for both members, so they are present in
    // either case.
    body["rank"] = standing.own ? json(standing.own->rank) : json(nullptr);
    body["floor"] = standing.own ? json(standing.own->floor) : json(nullptr);
    return Reply{200, std::move(body)};
}

} // namespace zt::server
