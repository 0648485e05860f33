#pragma once

#include "battle/EnemyStats.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Text.h"

#include <array>
#include <optional>
#include <string>

namespace zt {

struct Monster;

// The enemy of the current wave: its statistics scaled by the wave number, its countdown to acting, its
// element and state, and their display, kept in step with every change.
class BattleMonster final : public Component, public EnemyStats {
public:
    Ref<Image> monsterSprite;
    std::string monsterName;
    Ref<Text> monsterNameText;
    Ref<Text> hpText;
    Ref<Slider> hpSlider;
    Ref<Text> attackText;
    Ref<Text> guardText;
    Ref<Text> healText;
    Ref<Text> turnText;
    std::array<std::string, 5> elementSprits; // badge pictures: fire, water, earth, wind, none
    Ref<Image> elementIcon;
    Ref<Text> stateText;

    const std::optional<std::string>& State() const { return state; }
    void State(std::optional<std::string> value);
    int HP() const { return hp; }
    void HP(int value);
    int Guard() const { return guard; }
    void Guard(int value);
    int Attack() const { return attack; }
    void Attack(int value);
    int Heal() const { return heal; }
    void Heal(int value);
    int ActionTurn() const { return actionTurn; }
    void ActionTurn(int value);

    void MonsterSet(int waveCount, const Monster& monster);
    // The enemy of a suspended run as it stood: its row's name and picture, the snapshot's statistics, and
    // no state effect (the countdown is not being stepped).
    void Resume(const Monster& monster, const EnemyStats& stats);
    EnemyStats Stats() const { return *this; }
    void DoubleUpStatus(int attackCount);
    void TurnSet();
    void ElementBadge();
    void SetSlider(Slider* slider, int value, int maxValue, Text* text);

    // The badge colour of the current element.
    Color ElementColor() const;

private:
    void ApplyStateEffect();
    void RefreshHP() { SetSlider(hpSlider.Get(), hp, maxHP, hpText.Get()); }
};

} // namespace zt
