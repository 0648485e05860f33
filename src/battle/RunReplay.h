#pragma once

#include "battle/RunJournal.h"

#include <memory>
#include <string>
#include <vector>

namespace zt {

// What a run's journal comes to when the game's own rules play it again.
struct ReplayResult {
    // Empty when every choice was one the run offered at that point; otherwise why the journal is refused:
    // "content-version" (other tables), "bad-deck" (a deck or levels the tables do not allow), "bad-choice"
    // (a choice the run never offered, or choices after its end).
    std::string refusal;
    // "clear", "failed", "retired", "given-up", or "unfinished" when the choices ran out before the end.
    std::string outcome;
    int wave = 0; // the wave (normal dungeon) or floor (ranking) the run reached
    int turns = 0;
    int totalDamage = 0;
    int maxChain = 0;
    int maxCombo = 0;
    std::vector<int> rewardCards;
    // Each guess in order: the number it was made against and whether it was right (foresight shows as
    // guesses right far beyond their odds).
    struct Guess {
        int shown = 0;
        bool right = false;
    };
    std::vector<Guess> guesses;

    bool accepted() const { return refusal.empty(); }
};

// The content tables, loaded once as the game loads them, and a headless world that plays runs again on them
// through the real battle screen, as autoplay plays, with the journal's choices instead of a bot's. Nothing
// is written anywhere. The world's services are registered instances, so one replayer lives in a process at
// a time, and never beside a game's own world.
class ReplayTables {
public:
    // Reads "CSV/..." from the first of `resourceFolders` that has it.
    explicit ReplayTables(const std::vector<std::string>& resourceFolders);
    ~ReplayTables();
    ReplayTables(const ReplayTables&) = delete;
    ReplayTables& operator=(const ReplayTables&) = delete;

    // False when the tables did not load (`error` says why).
    bool loaded() const;
    const std::string& error() const;
    // ContentVersion of the tables as read; a journal of other content is refused.
    const std::string& contentVersion() const;

    struct Parts; // the world and its services
private:
    friend ReplayResult ReplayRun(const RunJournal& journal, ReplayTables& tables);
    std::unique_ptr<Parts> parts_;
};

// Plays the journal's run from its seed with its deck, levels and critical ratio, taking each choice as soon
// as the battle offers it, until the run ends or the choices run out.
ReplayResult ReplayRun(const RunJournal& journal, ReplayTables& tables);

} // namespace zt
