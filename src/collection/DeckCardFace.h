#pragma once

#include "platform/Geometry.h"
#include "platform/Prefab.h"

#include <string>

namespace zt {

class GameObject;
class Image;
struct MonsterCard;

// The card face of every entry outside battle (deck row, collection, selected card, shop, dungeon select): the
// root's own image is the frame, "Mask/Image" the monster picture clipped to the frame's window and, on entries
// that show a level, the plate "Image" with its label "Image/Text".
void BuildCardFace(GameObject& root, Vec2 size, bool levelPlate);

// Frame by the card's rarity and the card's picture.
void ShowCardFace(GameObject& entry, const MonsterCard& card);
// "Monster/" + id at the picture's own size, scaled as a whole so that it fits the window it sits in.
void ShowCardPicture(Image& picture, int cardID);
// "Lv " + level on the entry's "Image/Text".
void ShowCardLevel(GameObject& entry, int level);
std::string LevelLabel(int level);

// The template of one rarity mark, and a row of `rarity` of them in `area` (the old ones removed).
Prefab RarityMark(float size);
void ShowRarity(GameObject& area, const Prefab& mark, int rarity);

} // namespace zt
