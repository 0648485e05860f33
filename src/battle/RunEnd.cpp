/*
 * Turns a run's outcome into JSON and back, and books it into the player's data. FromJson gives
 * either a complete, checked record or nothing, and ApplyRunEnd uses the run's number to book a
 * numbered run at most once before it saves.
 */
#include "battle/RunEnd.h"

#include "data/GameData.h"
#include "dungeon/DailyAttempt.h"
#include "dungeon/DailyChallenge.h"

#include <cmath>

namespace zt {

namespace {

using Json = nlohmann::json;

// The order here is the stored format: FromJson reads the same five figures back by index, so both
// must change together.
std::vector<int> FigureWords(const RunFigures& f) {
    return {f.turnNum, f.totalDamage, f.turnDamage, f.maxChain, f.maxCombo};
}

} // namespace

nlohmann::json RunEnd::ToJson() const {
    return {{"ending", EndingCode(ending)},
            {"gold", gold},
            {"cards", cards},
            {"floor", floor},
            {"cleared", cleared},
            {"score", score},
            {"figures", FigureWords(figures)},
            {"minute", clearMinute},
            {"seconds", clearSeconds},
            {"record", record},
            {"daily", daily ? FormatDate(*daily) : std::string()},
            {"dailyFloor", dailyFloor}};
}

std::optional<RunEnd> RunEnd::FromJson(const nlohmann::json& j) {
    try {
        RunEnd e;
        e.ending = EndingFromCode(j.at("ending").get<std::string>());
        e.gold = j.at("gold").get<int>();
        e.cards = j.at("cards").get<std::vector<int>>();
        e.floor = j.at("floor").get<int>();
        e.cleared = j.at("cleared").get<bool>();
        e.score = j.at("score").get<float>();
        const auto words = j.at("figures").get<std::vector<int>>();
        e.clearMinute = j.at("minute").get<int>();
        e.clearSeconds = j.at("seconds").get<float>();
        // A missing key or a wrong type throws in these reads and ends in the catch below as
        // nullopt. Only "daily" and "dailyFloor" may be absent, and an empty "daily" means the run
        // was no daily attempt.
        e.record = j.at("record");
        if (const std::string day = j.value("daily", std::string()); !day.empty()) {
            e.daily = ParseDate(day);
            if (!e.daily) {
                return std::nullopt;
            }
        }
        e.dailyFloor = j.value("dailyFloor", 0);
        // The count is checked before words[0] to words[4] are read.
        if (words.size() != 5 || e.gold < 0 || e.floor < 0 || !std::isfinite(e.score) ||
            !std::isfinite(e.clearSeconds) || !e.record.is_object()) {
            return std::nullopt;
        }
        e.figures.turnNum = words[0];
        e.figures.totalDamage = words[1];
        e.figures.turnDamage = words[2];
        e.figures.maxChain = words[3];
        e.figures.maxCombo = words[4];
        return e;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

bool ApplyRunEnd(GameData& p, int runID, const RunEnd& e) {
    // Run 0 is a battle that keeps no run (the tutorial): nothing to mark.
    if (runID != 0 && runID <= p.endedRunID) {
        return false;
    }
    // An id listed twice adds two copies; ids outside cardStack and stacks already at kMaxCount
    // are passed over.
    for (const int id : e.cards) {
        if (id >= 0 && std::size_t(id) < p.cardStack.size() &&
            p.cardStack[std::size_t(id)] < GameData::kMaxCount) {
            p.cardStack[std::size_t(id)] += 1;
        }
    }
    p.AddGold(e.gold);
    p.rankingFloor = std::max(p.rankingFloor, e.floor);
    if (e.cleared) {
        p.clearFlag = 1;
        p.dailyClearCount += 1;
        // The figures are replaced together with the score, so they all describe the same best
        // run; an equal score keeps the earlier one.
        if (e.score > p.bestScore) {
            p.bestScore = e.score;
            p.clearTurn = e.figures.turnNum;
            p.totalDamage = e.figures.totalDamage;
            p.turnDamage = e.figures.turnDamage;
            p.maxChain = e.figures.maxChain;
            p.maxCombo = e.figures.maxCombo;
            p.clearMinute = e.clearMinute;
            p.clearSeconds = e.clearSeconds;
        }
    }
    if (e.daily) {
        // The day's one attempt ends with its floor, unless a later day's attempt came since.
        const int date = DailyChallenge::DateNumber(*e.daily);
        if (date >= p.dailyChallengeDate) {
            p.dailyChallengeDate = date;
            p.dailyChallengeState = int(DailyAttempt::State::Finished);
            p.dailyChallengeFloor = e.dailyFloor;
        }
    }
    if (runID != 0) {
        p.endedRunID = runID;
        p.lastRunID = std::max(p.lastRunID, runID);
        // With runID 7, a stored run 7 or older is cleared, while a run 8 begun since stays
        // resumable.
        if (p.runID <= runID) {
            p.runID = 0;
            p.runMark = 0;
        }
    }
    // Saving comes last, so the rewards and the endedRunID that blocks a second booking are
    // written together.
    p.DataSave();
    return true;
}

} // namespace zt
