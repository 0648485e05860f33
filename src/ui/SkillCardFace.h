#pragma once

#include "data/Skill.h"
#include "platform/Geometry.h"

#include <string>

namespace zt {
class GameObject;
struct MonsterCard;
} // namespace zt

namespace zt::ui {

// A card frame of `size` with its monster picture "Mask/Image" clipped inside: the frame is the root's own
// image.
void BuildFramedCardFace(GameObject& root, Vec2 size);

// A framed face that says what the card does at a glance: the plate "SkillPlate" over the foot of the frame
// with the mark of the skill's kind "Kind", the card's level "Level" and the skill's name "SkillName", and
// the picture standing on the plate, smaller where it must be so the creature stays whole. Laid out by the
// face's own size, so a face of any size can carry it; nothing on the plate catches pointer hits, so taps and
// drags still reach the card. The texts read from the left and keep out of the `covered` width at the right
// edge, where the next card of a tight row may lie over this one.
void BuildSkillCardFace(GameObject& root, Vec2 size, float covered = 0.0f);

// Frame by the card's rarity, the card's picture at its own size from the table, and the plate.
void ShowSkillCardFace(GameObject& face, const MonsterCard& card, const Skill* skill, int level);

// Fills the face's plate; a face without one is left alone. The name stays on one line, shrunk a little if it
// must; a name too long for that breaks onto two lines and shrinks until it fits, never cut. Without a skill
// the name is empty and the mark hidden.
void ShowSkillPlate(GameObject& face, const Skill* skill, int level);

std::string KindMarkPicture(SkillKind kind);
std::string LevelLabel(int level);

} // namespace zt::ui
