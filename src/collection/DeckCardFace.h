#pragma once

#include "platform/Geometry.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"

#include <string>

namespace zt {

class GameObject;
class Image;
class Slider;
class Text;
struct MonsterCard;

// The card face of every entry outside battle (deck row, collection, selected card, shop, dungeon select):
// the root's own image is the frame, "Mask/Image" the monster picture clipped to the frame's window and, on
// entries that show a level, the plate "Image" with its label "Image/Text".
void BuildCardFace(GameObject& root, Vec2 size, bool levelPlate);
// The foot of a face `size` large: the stack gauge along the bottom ("Slider", built apart with
// BuildCardGauge) and the level plate over its left end, both as tall as the smallest text a phone reads.
struct CardFoot {
    Vec2 gaugePos;
    Vec2 gaugeSize;
    Vec2 platePos;
    Vec2 plateSize;
    float fontSize;
};
CardFoot CardFootOf(Vec2 size);
// The entry's stack gauge at its foot.
Slider& BuildCardGauge(GameObject& root, Vec2 size);

// Frame by the card's rarity and the card's picture.
void ShowCardFace(GameObject& entry, const MonsterCard& card);
// "Monster/" + id at the picture's own size, scaled as a whole so that it fits the window it sits in.
void ShowCardPicture(Image& picture, int cardID);
// "Lv " + level on the entry's "Image/Text".
void ShowCardLevel(GameObject& entry, int level);

// The template of one rarity mark, and a row of `rarity` of them in `area` (the old ones removed).
Prefab RarityMark(float size);
void ShowRarity(GameObject& area, const Prefab& mark, int rarity);

// The body of a card's detail panel (deck editor and shop): name, rarity row, picture, level, skill, the
// stack gauge and a gold figure under `goldCaption`, laid out in a box of 960 x 1320.
struct CardSheet {
    Ref<Text> name;
    Ref<GameObject> rarityArea;
    Ref<Image> picture;
    Ref<Text> level;
    Ref<Text> skillName;
    Ref<Text> skillDetail;
    Ref<Slider> gauge;
    Ref<Text> gaugeText;
    Ref<Text> gold;
};
CardSheet BuildCardSheet(GameObject& box, const std::string& goldCaption);

} // namespace zt
