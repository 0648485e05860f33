#pragma once

#include "data/Skill.h"

#include <string>

namespace zt {

// A skill row's description with "{0}" the value at the card's level, "{1}" the state chance and "{2}" the
// value of a critical hit, each times k (the combo count in battle, 1 elsewhere). "{{" and "}}" are literal
// braces; any other placeholder is left as written.
std::string DescribeSkill(const Skill& row, int cardLevel, float criRatio, int k);

} // namespace zt
