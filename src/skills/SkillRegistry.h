#pragma once

#include "skills/SkillEffect.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// The skill behaviour named by a skill row's code, made with the row's values and the card's level; nullptr
// when no behaviour has that name.
std::unique_ptr<SkillEffect> MakeSkill(std::string_view code, int value, std::string specialEffect,
                                       int effectRatio, int cardLevel);

// Every code that names a behaviour, in table order.
std::vector<std::string_view> SkillCodes();

} // namespace zt
