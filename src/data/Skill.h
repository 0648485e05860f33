#pragma once

#include <string>

namespace zt {

// One skill of the skill table: which behaviour fires, with what value, and how panels describe it.
struct Skill {
    Skill(int _skillID, std::string _skillName, std::string _skillCode, std::string _skillType,
          int _skillValue, std::string _specialEffect, int _effectRatio, int _effectID,
          std::string _skillDetail)
        : skillID(_skillID), skillName(std::move(_skillName)), skillCode(std::move(_skillCode)),
          skillType(std::move(_skillType)), skillValue(_skillValue), specialEffect(std::move(_specialEffect)),
          effectRatio(_effectRatio), effectID(_effectID), skillDetail(std::move(_skillDetail)) {}

    int skillID;
    std::string skillName;
    std::string skillCode;
    std::string skillType;
    int skillValue;
    std::string specialEffect;
    int effectRatio;
    int effectID;
    std::string skillDetail;
};

// What a skill does as the cards present it, from its type: "attack" and "buff" as named; any other type
// works on the enemy without counting as damage, so it reads as a debuff.
enum class SkillKind { Attack, Buff, Debuff };

inline SkillKind KindOf(const Skill& skill) {
    if (skill.skillType == "attack") {
        return SkillKind::Attack;
    }
    return skill.skillType == "buff" ? SkillKind::Buff : SkillKind::Debuff;
}

} // namespace zt
