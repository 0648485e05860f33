#include "dungeon/DailyChallenge.h"

#include "data/CardDatabase.h"
#include "data/SkillDatabase.h"
#include "platform/Random.h"

#include <algorithm>

namespace zt {

namespace {

// FNV-1a over the date's ten characters, then the splitmix64 finaliser so that neighbouring days get seeds
// with nothing in common. The salt keeps the seeds this game's own. Changing any constant changes every
// day's challenge and the board's replays: never do it for a released day.
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x00000100000001b3ULL;
constexpr std::uint64_t kSalt = 0x5a415254554741ULL; // "ZARTUGA"

constexpr std::uint64_t Finalise(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// The deck is drawn from a stream of its own, so the battle's first draws from the seed itself are not the
// very numbers that picked the deck.
constexpr std::uint64_t kDeckStream = 0x6465636bULL; // "deck"

bool IsSupport(const MonsterCard& card, const SkillDatabase& skills) {
    const Skill* skill = skills.Find(card.skillID);
    return skill != nullptr && KindOf(*skill) == SkillKind::Buff;
}

// One card of the candidates not yet taken, uniformly; -1 when none is left.
int PickOne(Random& random, const std::vector<int>& candidates, const std::vector<int>& taken) {
    std::vector<int> open;
    for (const int id : candidates) {
        if (std::find(taken.begin(), taken.end(), id) == taken.end()) {
            open.push_back(id);
        }
    }
    if (open.empty()) {
        return -1;
    }
    return open[std::size_t(random.Range(0, int(open.size())))];
}

std::vector<int> CardsWhere(const CardDatabase& cards, const auto& keep) {
    std::vector<int> ids;
    for (const MonsterCard& card : cards.cards) {
        if (keep(card)) {
            ids.push_back(card.id);
        }
    }
    return ids;
}

} // namespace

std::uint64_t DailyChallenge::SeedOf(LocalDate date) {
    const std::string text = FormatDate(date);
    std::uint64_t hash = kFnvOffset;
    for (const char c : text) {
        hash ^= std::uint64_t(static_cast<unsigned char>(c));
        hash *= kFnvPrime;
    }
    return Finalise(hash ^ kSalt);
}

int DailyChallenge::MinLevel(int rarity) {
    return std::clamp(8 - std::clamp(rarity, 1, 5), 3, 7);
}

int DailyChallenge::MaxLevel(int rarity) {
    return MinLevel(rarity) + 2;
}

DailyChallenge DailyChallenge::Of(LocalDate date, const CardDatabase& cards, const SkillDatabase& skills) {
    DailyChallenge day;
    day.date = date;
    day.seed = SeedOf(date);
    Random random(Finalise(day.seed ^ kDeckStream));
    std::vector<int> taken;
    const int support = PickOne(random,
                                CardsWhere(cards,
                                           [&](const MonsterCard& c) {
                                               return IsSupport(c, skills) && c.rarity >= kSupportMinRarity &&
                                                      c.rarity <= kSupportMaxRarity;
                                           }),
                                taken);
    if (support >= 0) {
        taken.push_back(support);
    }
    for (const int rarity : kRarities) {
        // A table without a card of that rarity gives the slot to any card not yet taken.
        int id = PickOne(random, CardsWhere(cards, [&](const MonsterCard& c) { return c.rarity == rarity; }),
                         taken);
        if (id < 0) {
            id = PickOne(random, CardsWhere(cards, [](const MonsterCard&) { return true; }), taken);
        }
        if (id >= 0) {
            taken.push_back(id);
        }
    }
    // A table without a player-side card of those rarities gives its slot to any card not yet taken.
    while (taken.size() < kDeckSize) {
        const int id = PickOne(random, CardsWhere(cards, [](const MonsterCard&) { return true; }), taken);
        if (id < 0) {
            break;
        }
        taken.push_back(id);
    }
    // The draw order: a Fisher-Yates shuffle on the same stream.
    for (std::size_t i = taken.size(); i > 1; --i) {
        std::swap(taken[i - 1], taken[std::size_t(random.Range(0, int(i)))]);
    }
    for (const int id : taken) {
        const int rarity = cards.cards[std::size_t(id)].rarity;
        day.deck.push_back({id, random.Range(MinLevel(rarity), MaxLevel(rarity) + 1)});
    }
    return day;
}

std::optional<DailyChallenge> DailyChallenge::Of(LocalDate date) {
    const CardDatabase* cards = CardDatabase::instanceCDB.Get();
    const SkillDatabase* skills = SkillDatabase::instanceSDB.Get();
    if (cards == nullptr || skills == nullptr || cards->cards.empty()) {
        return std::nullopt;
    }
    return Of(date, *cards, *skills);
}

std::string DailyChallenge::DateLabel(LocalDate date) {
    return std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

std::string DailyChallenge::ResultText(LocalDate date, int floor, std::optional<int> rank) {
    std::string text = "今日の挑戦 " + DateLabel(date) + " " + std::to_string(floor) + "F";
    if (rank) {
        text += " " + std::to_string(*rank) + "位";
    }
    return text;
}

std::string DailyChallenge::ShareText(LocalDate date, int floor) {
    return "今日の挑戦 " + DateLabel(date) + " " + std::to_string(floor) + "F #ザルトゥーガ";
}

} // namespace zt
