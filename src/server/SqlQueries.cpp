/*
 * Maps each Query value to its SQL text and reads result cells strictly. The texts use positional
 * placeholders, so a caller has to pass its parameters in the order of the question marks and read
 * columns in the order of the SELECT list. A connection compiles the texts through QueryText, and
 * the rows it returns are then taken apart with Cell and IntCell, which throw rather than hand on
 * a missing value.
 */
#include "server/SqlConnection.h"

#include <array>

namespace zt::server {

namespace {

// The columns the boards list: floor, offline, name.
#define ZT_BOARD_ROWS "SELECT r.floor, r.offline, p.name FROM records r JOIN players p ON p.id = r.player "

// Indexed by the numeric value of Query, so the order here must follow the enum: a swapped pair
// compiles and runs the wrong statement, and a text too few leaves a null pointer at the end. The
// count upserts insert a row with 1 player or add 1 to the one there.
constexpr std::array<const char*, std::size_t(Query::Count_)> kTexts = {
    "INSERT INTO players(id, name, salt, hash, created_at) VALUES(?, ?, ?, ?, ?)",
    "SELECT name, salt, hash FROM players WHERE id = ?",
    "UPDATE players SET name = ? WHERE id = ?",
    "INSERT INTO runs(id, player, board, seed, issued_at, used) VALUES(?, ?, ?, ?, ?, 0)",
    "SELECT player, seed, used FROM runs WHERE id = ?",
    "UPDATE runs SET used = 1 WHERE id = ? AND player = ?",
    "SELECT status, answer, body_hash FROM reports WHERE player = ? AND run = ?",
    "INSERT INTO reports(player, run, body_hash, status, answer, floor, offline, received_at) "
    "VALUES(?, ?, ?, 0, '', ?, ?, ?) ON CONFLICT(player, run) DO NOTHING RETURNING seq",
    "UPDATE reports SET status = ?, answer = ? WHERE seq = ?",
    "SELECT floor, sort_key, offline FROM records WHERE board = ? AND period = ? AND player = ?",
    "INSERT INTO records(board, period, player, floor, sort_key, offline) VALUES(?, ?, ?, ?, ?, ?) "
    "ON CONFLICT(board, period, player) DO UPDATE SET floor = excluded.floor, sort_key = excluded.sort_key, "
    "offline = excluded.offline",
    "INSERT INTO floor_counts(board, period, floor, players) VALUES(?, ?, ?, 1) "
    "ON CONFLICT(board, period, floor) DO UPDATE SET players = floor_counts.players + 1",
    "UPDATE floor_counts SET players = players - 1 WHERE board = ? AND period = ? AND floor = ?",
    "INSERT INTO bucket_counts(board, period, floor, bucket, players) VALUES(?, ?, ?, ?, 1) "
    "ON CONFLICT(board, period, floor, bucket) DO UPDATE SET players = bucket_counts.players + 1",
    "UPDATE bucket_counts SET players = players - 1 WHERE board = ? AND period = ? AND floor = ? AND bucket "
    "= ?",
    "SELECT COALESCE(SUM(players), 0) FROM bucket_counts WHERE board = ? AND period = ? AND floor = ? AND "
    "bucket < ?",
    "SELECT COALESCE(SUM(players), 0) FROM floor_counts WHERE board = ? AND period = ?",
    "SELECT COALESCE(SUM(players), 0) FROM floor_counts WHERE board = ? AND period = ? AND floor > ?",
    "SELECT COUNT(*) FROM records WHERE board = ? AND period = ? AND sort_key > ? AND sort_key < ?",
    ZT_BOARD_ROWS "WHERE r.board = ? AND r.period = ? ORDER BY r.sort_key DESC LIMIT ? OFFSET ?",
    ZT_BOARD_ROWS "WHERE r.board = ? AND r.period = ? AND r.sort_key > ? ORDER BY r.sort_key ASC LIMIT ?",
    ZT_BOARD_ROWS "WHERE r.board = ? AND r.period = ? AND r.sort_key < ? ORDER BY r.sort_key DESC LIMIT ?",
};

#undef ZT_BOARD_ROWS

} // namespace

const char* QueryText(Query query) {
    return kTexts[std::size_t(query)];
}

// Refuses both a column beyond the row and an SQL NULL, so callers can use the result without
// checking it.
std::string Cell(const SqlRow& row, std::size_t column) {
    if (column >= row.size() || !row[column]) {
        throw SqlError("a value the schema requires is missing");
    }
    return *row[column];
}

// Values arrive as text, and the whole text must be the number: "12x" parses as 12 with used = 2,
// short of its 3 characters, and is refused.
std::int64_t IntCell(const SqlRow& row, std::size_t column) {
    const std::string text = Cell(row, column);
    std::size_t used = 0;
    const long long value = std::stoll(text, &used);
    if (used != text.size()) {
        throw SqlError("a number column holds " + text);
    }
    return value;
}

} // namespace zt::server
