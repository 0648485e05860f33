#pragma once

#include "art/Parts.h"

namespace zt::art {

// Creatures stand on the ground line at y = 370 of a 400 x 400 design box; the bestiary fits each drawing to
// its card afterwards, so these only fix proportions.
constexpr double kGround = 370;

enum class Skin { Plain, Fur, Scales, Plates, Cracks, Bark, Spots, Feathers };
void SkinTexture(Ctx& c, Skin skin, const Material& m, double x0, double y0, double x1, double y1);

struct BlobLook {
    double width = 230, height = 190;
    bool translucent = false;
    int crest = 0; // 0 none, 1 droplet, 2 crown
};
void DrawBlob(Ctx& c, const BlobLook& look);

struct JellyLook {
    int tentacles = 7;
};
void DrawJelly(Ctx& c, const JellyLook& look);

void DrawWisp(Ctx& c);
void DrawMushroom(Ctx& c);

struct TreeLook {
    bool elder = false;
};
void DrawTree(Ctx& c, const TreeLook& look);

void DrawAnt(Ctx& c);

enum class Muzzle { Canine, Reptile, Mole, Turtle, Feline, Bull, Eagle, Weasel, Horse };
enum class WingKind { None, Feather, Bat, Butterfly, Wisp };

struct BeastLook {
    Muzzle muzzle = Muzzle::Canine;
    double length = 250, height = 120, legLength = 80, legThick = 20, headSize = 52;
    double neck = 0.3;   // 0 head on the shoulders, 1 raised high
    double lowSlung = 0; // lizards: legs splayed, belly near the ground
    TailTip tip = TailTip::None;
    double tailLength = 1.0;
    double tailWidth = 16;
    bool tailUp = false;
    FootKind foot = FootKind::Paw;
    Skin skin = Skin::Plain;
    bool shell = false;
    bool mane = false;
    WingKind wings = WingKind::None;
    int horns = 0; // 0 none, 1 short pair, 2 great curved pair, 3 crest crown
    bool backSpikes = false;
    bool rockBack = false;
    bool sickles = false;
    bool flameMane = false;
    int heads = 1;
    bool goatHead = false; // a chimera's second head on the back
};
void DrawBeast(Ctx& c, const BeastLook& look);

enum class Outfit { None, Loincloth, Tunic, Robe, Armor, Dress, Rags, Ribs, Plates };
enum class Lower { Legs, FishTail, Wisp, Horse };

struct BipedLook {
    HeadLook head;
    double height = 290;
    double headRatio = 0.3;
    double bulk = 1.0;
    double legRatio = 0.3;
    Outfit outfit = Outfit::None;
    Lower lower = Lower::Legs;
    WeaponKind weapon = WeaponKind::None;
    double weaponAngle = 0.25;
    double weaponLength = 1.0;
    bool shield = false;
    WingKind wings = WingKind::None;
    TailTip tail = TailTip::None;
    FootKind foot = FootKind::Bare;
    HandKind hand = HandKind::Fist;
    Skin skin = Skin::Plain;
    bool cape = false;
    bool halo = false;
    bool floating = false;
    bool pauldrons = false;
    bool beard = false;
    bool helmWings = false;
    bool spellHand = false; // the free hand holds the element's light
    bool noArms = false;    // harpies: the wings are the arms
    bool sleeves = false;   // the arms are clothed like the torso
    int armPose = 0;        // 0 hanging, 1 reaching forward, 2 opened wide
};
void DrawBiped(Ctx& c, const BipedLook& look);

enum class FlyerKind { Bat, Thunderbird, Phoenix };
void DrawFlyer(Ctx& c, FlyerKind kind);

struct DragonLook {
    int variant = 0; // 0 red, 1 tempest, 2 the end dragon
};
void DrawDragon(Ctx& c, const DragonLook& look);

struct SerpentLook {
    int heads = 1;
    bool fins = false;
    bool waves = false;
};
void DrawSerpent(Ctx& c, const SerpentLook& look);

} // namespace zt::art
