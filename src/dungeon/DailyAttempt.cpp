/*
 * Moves the profile's three attempt fields from none to started to finished, and reads them back.
 * They hold a single day, so the date decides whether state and floor apply: a newer attempt
 * replaces the older record, and other days read as None.
 */
#include "dungeon/DailyAttempt.h"

#include "battle/RunSnapshot.h"
#include "battle/SuspendedRun.h"
#include "data/GameData.h"
#include "dungeon/DailyChallenge.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

namespace zt {

DailyAttempt::State DailyAttempt::On(const GameData& profile, LocalDate day) {
    if (profile.dailyChallengeDate != DailyChallenge::DateNumber(day)) {
        return State::None;
    }
    // With the date matching, any stored state but Finished counts as Started, so an odd value
    // never reopens the day.
    return profile.dailyChallengeState == int(State::Finished) ? State::Finished : State::Started;
}

std::optional<int> DailyAttempt::Floor(const GameData& profile, LocalDate day) {
    if (On(profile, day) != State::Finished) {
        return std::nullopt;
    }
    return profile.dailyChallengeFloor;
}

bool DailyAttempt::Begin(GameData& profile, LocalDate day) {
    if (On(profile, day) != State::None) {
        return false;
    }
    profile.dailyChallengeDate = DailyChallenge::DateNumber(day);
    profile.dailyChallengeState = int(State::Started);
    profile.dailyChallengeFloor = 0;
    profile.DataSave();
    return true;
}

void DailyAttempt::Finish(GameData& profile, SaveStore& store, LocalDate day, int floor) {
    const int date = DailyChallenge::DateNumber(day);
    // Date numbers sort as days do: 20270103 ending after 20270104 was recorded returns here. The
    // same day passes, overwriting its floor.
    if (date < profile.dailyChallengeDate) {
        return;
    }
    profile.dailyChallengeDate = date;
    profile.dailyChallengeState = int(State::Finished);
    profile.dailyChallengeFloor = floor;
    store.SetInt("dailyChallengeDate", profile.dailyChallengeDate);
    store.SetInt("dailyChallengeState", profile.dailyChallengeState);
    store.SetInt("dailyChallengeFloor", profile.dailyChallengeFloor);
    store.Save();
}

bool DailyAttempt::EndIfStale(World& world, RunSnapshot& run, LocalDate today) {
    if (!run.dailyDate || *run.dailyDate == today || run.givenUp) {
        return false;
    }
    // The run in memory changes only after this succeeds; on failure it stays as it was.
    if (!SuspendedRun::MarkGivenUp(world)) {
        return false;
    }
    world.log().Info("前の日の今日の挑戦を終える: " + FormatDate(*run.dailyDate));
    run.givenUp = true;
    return true;
}

} // namespace zt
