#pragma once

#include "art/Canvas.h"
#include "art/Parts.h"

#include <string>
#include <string_view>

namespace zt::art {

struct CreatureInfo {
    int id = 0;
    std::string name;
    int rarity = 1;
    Element element = Element::None;
};

// 火 水 土 風 無 as written in the monster table; anything else is no element.
Element ElementFromName(std::string_view name);
int ElementIndex(Element e);

// The light each element glows with, shared by badges, auras and the creatures' magic.
Rgba ElementGlow(Element e);

// One creature picture, size x size with a transparent background: the design for its name, painted in its
// element's colours, varied by its id and grander with its rarity.
Canvas DrawMonster(const CreatureInfo& info, int size = 400);

} // namespace zt::art
