#pragma once

#include "art/Pen.h"

#include <vector>

namespace zt::art {

enum class Element { Fire, Water, Earth, Wind, None };

// The colours one creature is painted with.
struct Palette {
    Material skin;   // main body
    Material belly;  // underside, face, inner wings
    Material accent; // crests, clothes, fins
    Material horn;   // horns, claws, bone
    Material metal;  // weapons and armour
    Material dark;   // hair, cloth shadows, hooves
    Rgba eye;
    Rgba glow;    // the element's light, for auras and magic
    Rgba outline; // the silhouette line
};

// What every part draws with: the context, the pen, the creature's own random stream and colours.
struct Ctx {
    cairo_t* cr;
    Pen pen;
    Rng rng;
    Palette pal;
    Element element;
    int rarity;
    bool boss;
};

enum class FootKind { Paw, Claw, Hoof, Boot, Bare, Talon };
enum class HandKind { Fist, Claw, Glove, Bone, Open };
enum class WeaponKind {
    None,
    Dagger,
    Pickaxe,
    Club,
    Axe,
    Spear,
    Sword,
    Staff,
    Bow,
    Greatsword,
    Hammer,
    Trident,
    Scythe
};
enum class TailTip { None, Flame, Spade, Tuft, Fin, Snake, Leaf };

// `side` is +1 for the part on the viewer's right and -1 on the left; every part is drawn unmirrored so that
// the light stays in the upper left.
void Leg(Ctx& c, Vec hip, Vec knee, Vec foot, double thick, const Material& m, FootKind kind, int side);
// A leg through any number of joints, ending on the foot.
void Leg(Ctx& c, const std::vector<Vec>& joints, double thick, const Material& m, FootKind kind, int side);
void Arm(Ctx& c, Vec shoulder, Vec elbow, Vec hand, double thick, const Material& m, HandKind kind, int side);
void FeatherWing(Ctx& c, Vec root, double span, double lift, int side, const Material& m, int rows = 3);
void BatWing(Ctx& c, Vec root, double span, double lift, int side, const Material& membrane,
             const Material& bone);
void ButterflyWing(Ctx& c, Vec root, double size, int side, const Material& m, const Rgba& pattern);
void WispWing(Ctx& c, Vec root, double size, int side, const Rgba& color);
void Claws(Ctx& c, Vec center, Vec dir, double size, int count, double spread);
void Horn(Ctx& c, Vec base, Vec control, Vec tip, double width, const Material& m, bool ridged = true);
void Tail(Ctx& c, const std::vector<Vec>& spine, double width, const Material& m, TailTip tip,
          const Material& tipMat);
void Weapon(Ctx& c, WeaponKind kind, Vec hand, double angle, double length);
void Shield(Ctx& c, Vec center, double size, const Material& face, const Material& rim, bool crest);
void Ear(Ctx& c, Vec base, Vec tip, double width, const Material& outer, const Material& inner);
void Flame(Ctx& c, Vec base, double height, double width, double lean, double intensity = 1.0);
void Crown(Ctx& c, Vec center, double width, double height, const Material& gold, const Rgba& gem);
void Halo(Ctx& c, Vec center, double rx, double ry);
void Gem(Ctx& c, Vec center, double size, const Rgba& color);
void Spikes(Ctx& c, const std::vector<Vec>& along, double height, const Material& m, Vec up = {0, -1});
void Mane(Ctx& c, Vec center, double radius, int tufts, const Material& m);
void Cape(Ctx& c, Vec left, Vec right, double length, double flare, const Material& outer,
          const Material& inner);

// Head shapes for standing creatures, seen from the front at centre c with radius r.
enum class HeadKind {
    Human,
    Goblin,
    Dog,
    Wolf,
    Orc,
    Ogre,
    Skull,
    Lizard,
    Bull,
    Demon,
    Helm,
    Hood,
    Gnome,
    Stone,
    Zombie,
    Golem,
    Bird
};

struct HeadLook {
    HeadKind kind = HeadKind::Human;
    Rgba hair = Rgba::Hex(0x3b2a40);
    int hairStyle = 0; // 0 none, 1 short, 2 long flowing, 3 braided, 4 wild spikes
    bool pointyEars = false;
    bool horns = false;
    bool crown = false;
    EyeStyle eyes = EyeStyle::Round;
    int mouth = 0; // 0 small smile, 1 grin with fangs, 2 open roar, 3 closed line, 4 singing
};

void Head(Ctx& c, const HeadLook& look, Vec center, double r);
// Hair that hangs behind the body: drawn before the torso.
void BackHair(Ctx& c, const HeadLook& look, Vec center, double r, double length);

} // namespace zt::art
