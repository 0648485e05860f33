/*
 * Keeps one enemy's numbers and its on-screen figures in step: a setter stores its value, limited
 * where a limit applies, and redraws the matching label. MonsterSet fills a new enemy from its
 * table row, and Resume puts a suspended one back. The state's effect is tied to the countdown:
 * ActionTurn(int) applies it, while TurnSet and Resume write actionTurn directly to leave it out.
 * Element and state share one label, so whichever is written last is what shows.
 */
#include "battle/BattleMonster.h"

#include "battle/RunSnapshot.h"
#include "data/DungeonRules.h"
#include "data/Monster.h"
#include "platform/Saturating.h"

#include <algorithm>

namespace zt {

namespace {

// Two values at this bound add up to 2,000,000,000, which a 32-bit int still holds (its top is
// 2,147,483,647).
constexpr int kMaxWaveStat = 1000000000;

struct ElementLook {
    const char* code;
    const char* label;
    Color color;
};

const ElementLook kElements[] = {
    {"火", "火属性", {0.7f, 0.3f, 0.3f, 1}},    {"水", "水属性", {0.5f, 0.5f, 0.7f, 1}},
    {"土", "土属性", {0.7f, 0.7f, 0.5f, 1}},    {"風", "風属性", {0.4f, 0.7f, 0.4f, 1}},
    {nullptr, "無属性", {0.5f, 0.5f, 0.5f, 1}},
};

// Only the first four entries are compared: the fifth has a null code, which must not reach the
// string comparison. An empty or unknown element falls through to 4.
std::size_t ElementIndex(const std::string& element) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (element == kElements[i].code) {
            return i;
        }
    }
    return 4;
}

void Show(const Ref<Text>& label, int value) {
    if (label) {
        label->SetText(std::to_string(value));
    }
}

} // namespace

Color BattleMonster::ElementColor() const {
    return kElements[ElementIndex(element)].color;
}

// Only the label changes here; the state's effect waits for the next ActionTurn(int).
void BattleMonster::State(std::optional<std::string> value) {
    state = std::move(value);
    if (state) {
        if (stateText) {
            stateText->SetText(*state);
            stateText->SetColor(ElementColor());
        }
    } else {
        ElementBadge();
    }
}

void BattleMonster::HP(int value) {
    hp = std::min(value, maxHP);
    RefreshHP();
}

// A value below 0 is damage that went through the guard: a hit of 50 on a guard of 30 arrives as
// -20, so HP 100 becomes 80 and the guard ends at 0.
void BattleMonster::Guard(int value) {
    guard = value;
    if (value < 0) {
        hp = std::min(maxHP, hp + value);
        RefreshHP();
        guard = 0;
    }
    Show(guardText, guard);
}

void BattleMonster::Attack(int value) {
    attack = std::max(0, value);
    Show(attackText, attack);
}

void BattleMonster::Heal(int value) {
    heal = std::max(0, value);
    Show(healText, heal);
}

// Each call applies the state once more, so this is for stepping the countdown, not for redrawing
// it.
void BattleMonster::ActionTurn(int value) {
    actionTurn = value;
    Show(turnText, actionTurn);
    ApplyStateEffect();
}

// Halving truncates toward zero, so poison never takes the last point of HP.
void BattleMonster::ApplyStateEffect() {
    if (!state) {
        return;
    }
    if (*state == DungeonRules::kPoison) {
        // HP 5 goes to 3, then 2, then 1 and stays there, since int(0.5) is 0.
        hp = std::min(maxHP, hp - int(float(hp) * 0.5f));
        RefreshHP();
    } else if (*state == DungeonRules::kParalysis) {
        Attack(attack - int(float(attack) * 0.5f));
    } else if (*state == DungeonRules::kWeakness) {
        Guard(guard - int(float(guard) * 0.5f));
    } else if (*state == DungeonRules::kBleeding) {
        Heal(heal - int(float(heal) * 0.5f));
    }
}

void BattleMonster::MonsterSet(int waveCount, const Monster& monster) {
    id = monster.id;
    monsterName = monster.name;
    if (monsterNameText) {
        monsterNameText->SetText(monster.name);
    }
    if (monsterSprite) {
        monsterSprite->SetPicture("Monster/" + std::to_string(monster.id));
        monsterSprite->SetNativeSize();
    }
    // Deep ranking floors must not overflow; the bound leaves room for the sums the battle makes with them.
    const auto perWave = [waveCount](int value) {
        return SaturatingMultiply(waveCount, value, 0, kMaxWaveStat);
    };
    baseMaxHP = perWave(monster.maxHP);
    baseAttack = perWave(monster.attack);
    baseGuard = perWave(monster.guard);
    baseHeal = perWave(monster.heal);
    baseActionTurn = monster.actionTurn;
    // Cleared before ActionTurn below, or the last enemy's poison would halve the new one's HP at
    // once.
    state.reset();
    maxHP = hp = baseMaxHP;
    RefreshHP();
    Attack(baseAttack);
    Guard(baseGuard);
    Heal(baseHeal);
    ActionTurn(baseActionTurn);
    element = monster.element;
    ElementBadge();
}

void BattleMonster::Resume(const Monster& monster, const EnemyStats& e) {
    MonsterSet(1, monster); // name and picture; every number is replaced below
    baseMaxHP = e.baseMaxHP;
    baseAttack = e.baseAttack;
    baseGuard = e.baseGuard;
    baseHeal = e.baseHeal;
    baseActionTurn = e.baseActionTurn;
    maxHP = e.maxHP;
    hp = e.hp;
    RefreshHP();
    Attack(e.attack);
    Guard(e.guard);
    Heal(e.heal);
    actionTurn = e.actionTurn;
    Show(turnText, actionTurn);
    element = e.element;
    ElementBadge();
    // Comes last because it takes its colour from element, and ElementBadge writes to the same
    // label.
    State(e.state);
}

// With attackCount 2 and a base attack of 60 the attack becomes 120, but a paralysed enemy gets
// 60. Weakness and bleeding leave guard and heal at their reduced values.
void BattleMonster::DoubleUpStatus(int attackCount) {
    TurnSet();
    Attack(state == DungeonRules::kParalysis ? baseAttack : attackCount * baseAttack);
    if (state != DungeonRules::kWeakness) {
        Guard(baseGuard);
    }
    if (state != DungeonRules::kBleeding) {
        Heal(baseHeal);
    }
}

void BattleMonster::TurnSet() {
    actionTurn = baseActionTurn;
    Show(turnText, actionTurn);
}

void BattleMonster::ElementBadge() {
    const std::size_t i = ElementIndex(element);
    if (elementIcon) {
        elementIcon->SetPicture(elementSprits[i]);
    }
    if (stateText) {
        stateText->SetText(kElements[i].label);
        stateText->SetColor(kElements[i].color);
    }
}

void BattleMonster::SetSlider(Slider* slider, int value, int maxValue, Text* text) {
    if (slider != nullptr) {
        slider->SetMaxValue(float(maxValue));
        slider->SetValue(float(value));
    }
    if (text != nullptr) {
        // HP may fall below 0 (an overkill); the figure stops at 0, as the bar does.
        text->SetText(std::to_string(std::max(hp, 0)) + " / " + std::to_string(maxHP));
    }
}

} // namespace zt
