#pragma once

#include "data/Skill.h"

#include <string>

namespace zt {
class GameObject;
}

namespace zt::ui {

// The plate over the foot of a card face that says what the card does at a glance, under "SkillPlate": the
// mark of the skill's kind "Kind", the card's level "Level" and the skill's name "SkillName". It is laid out
// by the face's own size, so a face of any size can carry it, and nothing on it catches pointer hits, so taps
// and drags still reach the card. Returns the plate's top edge in the face's units, for the picture to stand
// on.
float BuildSkillPlate(GameObject& face);

// Fills the face's plate; a face without one is left alone. The name stays on one line, shrunk a little if it
// must; a name too long for that breaks onto two lines and shrinks until it fits, never cut. Without a skill
// the name is empty and the mark hidden.
void ShowSkillPlate(GameObject& face, const Skill* skill, int level);

std::string KindMarkPicture(SkillKind kind);
std::string LevelLabel(int level);

} // namespace zt::ui
