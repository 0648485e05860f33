/*
 * Boots the game to its first screen, takes the tables that screen's loader has filled and runs
 * them through one Checker. Problem lines go straight to the output as they are found, so they
 * come before the summary line. The Checker holds the running counts; CheckContent reads them at
 * the end to word the summary and to return the number of problems.
 */
#include "app/CheckContent.h"

#include "app/GameHost.h"
#include "data/CardDatabase.h"
#include "data/CsvReader.h"
#include "data/DungeonRules.h"
#include "data/MonsterDatabase.h"
#include "data/SkillDatabase.h"
#include "skills/SkillRegistry.h"

#include <map>
#include <set>
#include <sstream>

namespace zt {

namespace {

// Collects the result of one check. The counts only grow and are not reset between tables, so one
// object serves one CheckContent call, and both references must outlive it.
class Checker {
public:
    Checker(Resources& resources, std::ostream& out) : resources_(resources), out_(out) {}

    void Problem(const std::string& what) {
        out_ << "problem: " << what << "\n";
        ++problems_;
    }
    int problems() const { return problems_; }

    void Cards(const CardDatabase& db) {
        if (db.cards.size() < 53) {
            Problem("the card table has " + std::to_string(db.cards.size()) +
                    " rows, at least 53 are needed");
        }
        std::set<std::string> names;
        // Rows are numbered from 0 in the messages, as in the vector: "card 0" is the first entry
        // of the table.
        for (std::size_t i = 0; i < db.cards.size(); ++i) {
            const MonsterCard& c = db.cards[i];
            const std::string where = "card " + std::to_string(i);
            // insert reports false when the name is already in the set, so the first holder of a
            // name passes and each later one is told. Two rows without a name are told here as
            // well as by the check below.
            if (!names.insert(c.name).second) {
                Problem(where + ": the name " + c.name + " is used twice");
            }
            if (c.name.empty()) {
                Problem(where + ": no name");
            }
            RequirePicture("Monster/" + std::to_string(c.id), where);
            RequirePicture("CardFrame/" + std::to_string(c.rarity), where);
        }
    }

    void Skills(const SkillDatabase& db) {
        if (db.skills.size() < 52) {
            Problem("the skill table has " + std::to_string(db.skills.size()) +
                    " rows, at least 52 are needed");
        }
        // Rows per skill code. It is filled while the rows are walked and then read the other way
        // round, to find behaviours that no row names.
        std::map<std::string, int> used;
        for (std::size_t i = 0; i < db.skills.size(); ++i) {
            const Skill& s = db.skills[i];
            const std::string where = "skill " + std::to_string(i);
            // Building the skill is the test: an empty result means that no behaviour answers to
            // the row's code. The object is dropped at once.
            if (!MakeSkill(s.skillCode, s.skillValue, s.specialEffect, s.effectRatio, 1)) {
                Problem(where + ": no behaviour is called \"" + s.skillCode + "\"");
            }
            used[s.skillCode] += 1;
            if (!resources_.HasPrefab("AttackEffects/" + std::to_string(s.effectID))) {
                Problem(where + ": no effect AttackEffects/" + std::to_string(s.effectID));
            }
            if (s.skillDetail.empty()) {
                Problem(where + ": no description");
            }
        }
        // The reverse direction: a registered behaviour without a row is a problem too, so
        // registering a new one calls for a table row that uses it.
        for (const std::string_view code : SkillCodes()) {
            if (used.count(std::string(code)) == 0) {
                Problem("the skill \"" + std::string(code) + "\" is used by no row");
            }
        }
        codes_ = used.size();
    }

    void Monsters(const MonsterDatabase& db) {
        // Four maps of 13 and the last battle.
        constexpr std::size_t kRows = DungeonRules::kLastBattleRow + 1;
        // kLastBattleRow is an index counted from 0, hence the 1 added above to turn it into a
        // number of rows. More rows than that are fine.
        if (db.monsters.size() < kRows) {
            Problem("the monster table has " + std::to_string(db.monsters.size()) + " rows, at least " +
                    std::to_string(kRows) + " are needed (four maps of 13 and the last battle)");
        }
        for (std::size_t i = 0; i < db.monsters.size(); ++i) {
            const Monster& m = db.monsters[i];
            const std::string where = "monster row " + std::to_string(i);
            RequirePicture("Monster/" + std::to_string(m.id), where);
        }
    }

    std::size_t codes() const { return codes_; }
    int missingPictures() const { return missingPictures_; }

private:
    // Pictures are made by the build; a tree without any yet is told once instead of per row.
    void RequirePicture(const std::string& path, const std::string& where) {
        // Monster/0 stands for the whole set: while it can't be found, no picture is looked up and
        // nothing is added to the problems. Once it is there, each missing picture counts as a
        // problem of its own.
        if (!resources_.Locate("Monster/0", Resources::PictureExtensions())) {
            ++missingPictures_;
            return;
        }
        if (!resources_.Locate(path, Resources::PictureExtensions())) {
            Problem(where + ": picture " + path + " is missing");
        }
    }

    Resources& resources_;
    std::ostream& out_;
    int problems_ = 0;
    // Counts the lookups skipped for want of Monster/0, not missing files; only whether it is
    // above 0 matters.
    int missingPictures_ = 0;
    std::size_t codes_ = 0;
};

} // namespace

int CheckContent(GameHost& host, std::ostream& out) {
    World& world = host.Boot();
    world.LoadSceneNow(host.FirstScene());
    world.Tick(0.0f);
    const CsvReader* reader = CsvReader::instanceCSVR.Get();
    // The databases are reached through their static instances, which are looked at only after the
    // first scene has been loaded and ticked. Without all of them there is nothing to check, and
    // the 1 returned stands for this one problem.
    if (reader == nullptr || !CardDatabase::instanceCDB || !SkillDatabase::instanceSDB ||
        !MonsterDatabase::instanceMDB) {
        out << "problem: the first screen carries no table loader\n";
        return 1;
    }
    Checker check(host.resources(), out);
    // The rules the game's own loader refuses tables by, then what only matters for shipping.
    if (reader->ruleProblems().empty() && reader->loadError()) {
        check.Problem("loading stopped: " + reader->loadError()->Describe());
    }
    for (const TableLoadError& broken : reader->ruleProblems()) {
        check.Problem("refused by the game: " + broken.Describe());
    }
    // Skills must run before the summary is put together, since it sets the number that codes()
    // returns.
    check.Skills(*SkillDatabase::instanceSDB);
    check.Cards(*CardDatabase::instanceCDB);
    check.Monsters(*MonsterDatabase::instanceMDB);
    std::ostringstream summary;
    summary << "content: " << CardDatabase::instanceCDB->cards.size() << " cards, "
            << SkillDatabase::instanceSDB->skills.size() << " skills (" << check.codes() << " of "
            << SkillCodes().size() << " behaviours used), " << MonsterDatabase::instanceMDB->monsters.size()
            << " monsters";
    if (check.missingPictures() > 0) {
        summary << "; pictures not generated yet";
    }
    summary << (check.problems() == 0 ? ": ok" : ": " + std::to_string(check.problems()) + " problems");
    out << summary.str() << "\n";
    return check.problems();
}

} // namespace zt
