/*
 * Turns a creature's record into a square card picture, painted with cairo. DrawMonster takes a
 * palette chosen by element, lets RecipeFor find a design by name and recolour that palette, then
 * runs the design twice: once on a large canvas to measure it and once scaled to the card. The
 * palette has to be settled before the first run, because both runs paint with it. An aura for
 * high rarity, a shadow and an outline go beneath the fitted art. A name that matches no design
 * still gets a stock shape picked by its element.
 */
#include "art/Bestiary.h"

#include "art/Creatures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace zt::art {

namespace {

constexpr double kPi = std::numbers::pi;

// Pairs the drawing code with one fact the painter needs about it. RecipeFor only returns the
// function; DrawMonster calls it later, twice, so the lambdas capture nothing and hold their
// options as literals. Nothing in them can dangle once RecipeFor has returned.
struct Recipe {
    std::function<void(Ctx&)> draw;
    // Read by DrawMonster, not by the draw function. It selects centring instead of standing on
    // the ground line, and a smaller, fainter shadow. A recipe that lists only its lambda gets
    // false.
    bool airborne = false;
};

// Shorthand for the colour tables below. A colour written without a second argument has gloss
// 0.35; the recipes go from 0.15 on the trees up to 0.8 on the wettest or sharpest surfaces.
Material M(std::uint32_t hex, double gloss = 0.35) {
    return Material::Of(Rgba::Hex(hex), gloss);
}

// Gives a creature its starting colours, so that a recipe need only name the ones it changes.
// Horn, metal and outline start the same for each element. No recipe touches the outline, so that
// colour is shared by the whole book.
Palette BasePalette(Element e) {
    Palette p;
    p.horn = M(0xf1e4c4, 0.4);
    p.metal = M(0xb8bccb, 0.6);
    p.outline = Rgba::Hex(0x1b1020);
    switch (e) {
    case Element::Fire:
        p.skin = M(0xd9452b), p.belly = M(0xffc27a), p.accent = M(0xff8a2a), p.dark = M(0x4a2626);
        p.eye = Rgba::Hex(0xffd23a);
        break;
    case Element::Water:
        p.skin = M(0x3f86d8), p.belly = M(0xc4ecff), p.accent = M(0x4fd0e8), p.dark = M(0x1e2e5a);
        p.eye = Rgba::Hex(0xffd84a);
        break;
    case Element::Earth:
        p.skin = M(0xa06a3a), p.belly = M(0xe8c89a), p.accent = M(0x7fa04a), p.dark = M(0x3e2a1c);
        p.eye = Rgba::Hex(0xffb43a);
        break;
    case Element::Wind:
        p.skin = M(0x4fb878), p.belly = M(0xdcf7d8), p.accent = M(0x8fe0c0), p.dark = M(0x1e4a3a);
        p.eye = Rgba::Hex(0x2ad0b0);
        break;
    case Element::None:
        p.skin = M(0x8f86a8), p.belly = M(0xece4f4), p.accent = M(0xb8a0d8), p.dark = M(0x2e2638);
        p.eye = Rgba::Hex(0xd04aa0);
        break;
    }
    // Set after the switch because it comes from the same table that outside callers use. A recipe
    // may still replace it, and DrawMonster later uses whatever is left here as the aura colour,
    // except for the final boss.
    p.glow = ElementGlow(e);
    return p;
}

// Every design in the book, found by the creature's name.
Recipe RecipeFor(const std::string& name, Palette& p, Element element) {
    // An exact byte comparison: a stray space, a different kana width or another text encoding
    // fails to match and sends the creature to the fallback at the end. The names here must
    // therefore be spelled exactly as in the creature data.
    const auto is = [&](const char* n) { return name == n; };
    // Shared by the designs that show bare human skin. It is copied into the palette at once,
    // while RecipeFor runs, so the lambdas do not need to capture it.
    const Material humanSkin = M(0xffdcc4, 0.25);
    if (is("スライム")) {
        // The palette is changed in place, right now, while the drawing happens later. Slots left
        // out keep the element's colours: this creature's belly, accent, dark and glow would
        // change if its element did, but its skin and eye would not.
        p.skin = M(0xa98ef0, 0.7), p.eye = Rgba::Hex(0x4a2a8a);
        return {[](Ctx& c) { DrawBlob(c, {}); }};
    }
    if (is("アクアスライム")) {
        p.skin = M(0x3aa0f0, 0.7), p.accent = M(0x9ae6ff, 0.8), p.eye = Rgba::Hex(0x1a3a8a);
        // Options left out take the defaults of the option struct. C++20 requires the named ones
        // to appear in the order the struct declares them, so a new option has to be slotted into
        // its place rather than added at the end.
        return {[](Ctx& c) { DrawBlob(c, {.width = 240, .height = 180, .translucent = true, .crest = 1}); }};
    }
    if (is("ヨロイガメ")) {
        p.skin = M(0x74c4a4), p.accent = M(0x2f74b8, 0.5), p.belly = M(0xf0e2b4), p.eye = Rgba::Hex(0x2a5ab0);
        return {[](Ctx& c) {
            DrawBeast(c, {.muzzle = Muzzle::Turtle,
                          .length = 240,
                          .height = 100,
                          .legLength = 40,
                          .legThick = 22,
                          .headSize = 48,
                          .neck = 0.3,
                          .tailLength = 0.25,
                          .tailWidth = 12,
                          .foot = FootKind::Paw,
                          .shell = true});
        }};
    }
    if (is("ピクシー")) {
        // Skin and belly start out identical here, but DrawMonster's hue drift later moves skin
        // alone. The two can end up very slightly apart, by a blend of at most 0.04 if the drift
        // value stays within -1 to 1.
        p.skin = humanSkin, p.belly = humanSkin, p.accent = M(0x86e6a6), p.eye = Rgba::Hex(0x2a9a5a),
        p.glow = Rgba::Hex(0xd4ffb0);
        // Two separate switches describe flight. The floating option goes to DrawBiped, while the
        // trailing true is Recipe::airborne for DrawMonster. Setting just the first would still
        // stand the figure on the ground line with the heavy shadow, so the floating bipeds in
        // this book set both.
        return {[](Ctx& c) {
                    DrawBiped(c, {.head = {.kind = HeadKind::Human,
                                           .hair = Rgba::Hex(0xc8e860),
                                           .hairStyle = 1,
                                           .pointyEars = true},
                                  .height = 250,
                                  .headRatio = 0.42,
                                  .legRatio = 0.28,
                                  .outfit = Outfit::Dress,
                                  .wings = WingKind::Butterfly,
                                  .floating = true,
                                  .spellHand = true});
                },
                true};
    }
    if (is("ヒノコトカゲ")) {
        p.skin = M(0xe4542e), p.belly = M(0xffc872), p.accent = M(0xffcf40);
        return {[](Ctx& c) {
            DrawBeast(c, {.muzzle = Muzzle::Reptile,
                          .length = 230,
                          .height = 80,
                          .legLength = 34,
                          .legThick = 14,
                          .headSize = 44,
                          .neck = 0.35,
                          .lowSlung = 1,
                          .tip = TailTip::Flame,
                          .tailLength = 1.0,
                          .tailWidth = 14,
                          .tailUp = true,
                          .foot = FootKind::Claw,
                          .skin = Skin::Scales,
                          .backSpikes = true});
        }};
    }
    if (is("イワモグラ")) {
        p.skin = M(0x8a6450), p.belly = M(0xe0bca2), p.accent = M(0x9c9080, 0.2), p.horn = M(0xf4ecd8);
        return {[](Ctx& c) {
            DrawBeast(c, {.muzzle = Muzzle::Mole,
                          .length = 220,
                          .height = 120,
                          .legLength = 30,
                          .legThick = 20,
                          .headSize = 52,
                          .neck = 0.1,
                          .tailLength = 0.2,
                          .tailWidth = 8,
                          .foot = FootKind::Claw,
                          .skin = Skin::Fur,
                          .rockBack = true});
        }};
    }
    if (is("カマイタチ")) {
        p.skin = M(0xc2dc8a), p.belly = M(0xf6fae4), p.accent = M(0x9ee6b0), p.metal = M(0xd8f0ea, 0.8),
        p.eye = Rgba::Hex(0x1aa080);
        return {[](Ctx& c) {
            DrawBeast(c, {.muzzle = Muzzle::Weasel,
                          .length = 240,
                          .height = 84,
                          .legLength = 46,
                          .legThick = 13,
                          .headSize = 48,
                          .neck = 0.6,
                          .tip = TailTip::Tuft,
                          .tailLength = 0.85,
                          .tailWidth = 18,
                          .tailUp = true,
                          .skin = Skin::Fur,
                          .sickles = true});
        }};
    }
    if (is("ドクキノコ")) {
        p.skin = M(0x9a3ab8, 0.5), p.belly = M(0xf2e4cc), p.accent = M(0xd4f060),
        p.glow = Rgba::Hex(0xc48aff), p.eye = Rgba::Hex(0x8a2ab0);
        return {[](Ctx& c) { DrawMushroom(c); }};
    }
    if (is("ゴブリン")) {
        p.skin = M(0x7eb24a), p.belly = M(0xb0d474), p.accent = M(0x8a5a36), p.eye = Rgba::Hex(0xffe040),
        p.dark = M(0x4a3424);
        return {[](Ctx& c) {
            // The height fixes proportions more than size on the card, since DrawMonster rescales
            // to the measured extent. On a 400 pixel card at rarity 1 the target is 288: a drawing
            // measuring 230 is scaled by about 1.25 and one measuring 300 by 0.96. Lines scale
            // too, so the 2.4 stroke becomes about 3.0 in the first and 2.3 in the second.
            DrawBiped(c, {.head = {.kind = HeadKind::Goblin},
                          .height = 230,
                          .headRatio = 0.4,
                          .legRatio = 0.28,
                          .outfit = Outfit::Loincloth,
                          .weapon = WeaponKind::Dagger,
                          .weaponAngle = 0.5});
        }};
    }
    if (is("コボルト")) {
        p.skin = M(0xbc844c), p.belly = M(0xf2dab4), p.accent = M(0x6a8a44), p.eye = Rgba::Hex(0x8a4a1a);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Dog},
                          .height = 240,
                          .headRatio = 0.4,
                          .legRatio = 0.28,
                          .outfit = Outfit::Tunic,
                          .weapon = WeaponKind::Pickaxe,
                          .weaponAngle = 0.35,
                          .foot = FootKind::Paw,
                          .skin = Skin::Fur});
        }};
    }
    if (is("グレイウルフ")) {
        p.skin = M(0x8c96aa), p.belly = M(0xe2e6ee), p.eye = Rgba::Hex(0x6affc0);
        return {[](Ctx& c) {
            DrawBeast(c, {.muzzle = Muzzle::Canine,
                          .length = 250,
                          .height = 112,
                          .legLength = 74,
                          .legThick = 17,
                          .headSize = 54,
                          .neck = 0.6,
                          .tip = TailTip::Tuft,
                          .tailLength = 0.75,
                          .tailWidth = 15,
                          .skin = Skin::Fur});
        }};
    }
    if (is("シビレクラゲ")) {
        p.skin = M(0x8c7cf2, 0.7), p.accent = M(0xb4a4ff), p.belly = M(0xe4dcff), p.eye = Rgba::Hex(0x3a2a9a);
        return {[](Ctx& c) { DrawJelly(c, {}); }, true};
    }
    if (is("ファイアアント")) {
        p.skin = M(0xc8321e, 0.6), p.accent = M(0xffa42a), p.horn = M(0x3a1e16), p.eye = Rgba::Hex(0xffd23a);
        return {[](Ctx& c) { DrawAnt(c); }};
    }
    if (is("オーク")) {
        p.skin = M(0x8c9c4a), p.belly = M(0xb4c276), p.accent = M(0x6a4a2c), p.metal = M(0x9aa0ac, 0.5),
        p.eye = Rgba::Hex(0xff5a2a);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Orc, .hair = Rgba::Hex(0x2a2018)},
                          .height = 300,
                          .headRatio = 0.26,
                          .bulk = 1.45,
                          .outfit = Outfit::Loincloth,
                          .weapon = WeaponKind::Axe,
                          .weaponAngle = 0.3,
                          .foot = FootKind::Boot,
                          .pauldrons = true});
        }};
    }
    if (is("ブラッドバット")) {
        p.skin = M(0x5a2a4c), p.accent = M(0xb42a44, 0.25), p.belly = M(0xc87a92),
        p.eye = Rgba::Hex(0xff3a3a);
        // The kind argument selects the body, so the flying creatures share this one function.
        // Each recipe that calls it also returns true for airborne, and a new one should do the
        // same to avoid being planted on the ground line.
        return {[](Ctx& c) { DrawFlyer(c, FlyerKind::Bat); }, true};
    }
    if (is("スケルトン")) {
        // Skin and belly get the same bone tone, so parts painted from either slot match, apart
        // from the small drift applied to skin. Metal is brownish here, which sets the tone of
        // whatever DrawBiped paints with that slot.
        p.skin = M(0xeee6d2, 0.3), p.belly = M(0xeee6d2, 0.3), p.metal = M(0xa87a5a, 0.3),
        p.eye = Rgba::Hex(0x7ad0ff), p.accent = M(0x6a5a4a);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Skull},
                          .height = 290,
                          .headRatio = 0.28,
                          .bulk = 0.95,
                          .outfit = Outfit::Ribs,
                          .weapon = WeaponKind::Sword,
                          .weaponAngle = 0.45,
                          .shield = true});
        }};
    }
    if (is("ハーピー")) {
        // The slots swap roles compared with the other human-headed designs: skin holds the green
        // plumage tone and belly the human one. The hue drift therefore varies the plumage and
        // leaves the human tone as it is.
        p.skin = M(0x5ac89a), p.belly = humanSkin, p.accent = M(0x4ab88a), p.horn = M(0xf0c050),
        p.eye = Rgba::Hex(0x18a070);
        return {[](Ctx& c) {
                    DrawBiped(c, {.head = {.kind = HeadKind::Human,
                                           .hair = Rgba::Hex(0x2a9a78),
                                           .hairStyle = 4,
                                           .eyes = EyeStyle::Fierce,
                                           .mouth = 3},
                                  .height = 280,
                                  .headRatio = 0.36,
                                  .bulk = 1.1,
                                  .legRatio = 0.3,
                                  .outfit = Outfit::None,
                                  .wings = WingKind::Feather,
                                  .foot = FootKind::Talon,
                                  .skin = Skin::Feathers,
                                  .floating = true,
                                  .noArms = true});
                },
                true};
    }
    if (is("リザードマン")) {
        p.skin = M(0x3a9c8a), p.belly = M(0xcce8b4), p.accent = M(0x7a5a3a), p.metal = M(0xc89a50, 0.5),
        p.eye = Rgba::Hex(0xffd040);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Lizard},
                          .height = 300,
                          .headRatio = 0.29,
                          .bulk = 1.15,
                          .outfit = Outfit::Tunic,
                          .weapon = WeaponKind::Spear,
                          .weaponAngle = 0.1,
                          .shield = true,
                          .tail = TailTip::None,
                          .foot = FootKind::Claw,
                          .hand = HandKind::Claw,
                          .skin = Skin::Scales});
        }};
    }
    if (is("サラマンダー")) {
        p.skin = M(0xf06a2a), p.belly = M(0xffd27a), p.accent = M(0xffc040);
        return {[](Ctx& c) {
            // Nearly the same build as the other flame-tailed reptile. Leg length over body length
            // is 40/270 here and 34/230 there, both about 0.15, and fitting to the card removes
            // most of the difference in size. The mane in place of back spikes, together with the
            // colours, is what keeps the two apart.
            DrawBeast(c, {.muzzle = Muzzle::Reptile,
                          .length = 270,
                          .height = 95,
                          .legLength = 40,
                          .legThick = 18,
                          .headSize = 48,
                          .neck = 0.45,
                          .lowSlung = 1,
                          .tip = TailTip::Flame,
                          .tailLength = 1.0,
                          .tailWidth = 18,
                          .tailUp = true,
                          .foot = FootKind::Claw,
                          .skin = Skin::Scales,
                          .flameMane = true});
        }};
    }
    if (is("ウンディーネ")) {
        p.skin = M(0xc8ecff, 0.5), p.belly = M(0xe0f4ff, 0.3), p.accent = M(0x3ab4ec, 0.6),
        p.eye = Rgba::Hex(0x1a6ad0);
        return {[](Ctx& c) {
                    // The lower body is replaced by a wisp, so there are no feet to stand on. The
                    // recipe returns true for airborne, and the figure is placed by its centre
                    // instead of its lowest pixel.
                    DrawBiped(c,
                              {.head = {.kind = HeadKind::Human, .hair = Rgba::Hex(0x48b4f0), .hairStyle = 2},
                               .height = 300,
                               .headRatio = 0.3,
                               .legRatio = 0.35,
                               .outfit = Outfit::Dress,
                               .lower = Lower::Wisp,
                               .floating = true,
                               .spellHand = true});
                },
                true};
    }
    if (is("ノーム")) {
        p.skin = M(0xe4b48a), p.belly = M(0xf8d4b4), p.accent = M(0xc4602a), p.dark = M(0x5a3a20),
        p.eye = Rgba::Hex(0x3a2a1a);
        p.skin = M(0x6e8a3a);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Gnome},
                          .height = 240,
                          .headRatio = 0.46,
                          .legRatio = 0.22,
                          .outfit = Outfit::Tunic,
                          .weapon = WeaponKind::Staff,
                          .weaponAngle = 0.1,
                          .weaponLength = 0.8,
                          .foot = FootKind::Boot});
        }};
    }
    if (is("シルフ")) {
        p.skin = M(0xfae2d2, 0.25), p.belly = M(0xfae2d2, 0.25), p.accent = M(0x8ef0c4),
        p.eye = Rgba::Hex(0x1ab890), p.glow = Rgba::Hex(0xb8fff0);
        return {[](Ctx& c) {
                    DrawBiped(c, {.head = {.kind = HeadKind::Human,
                                           .hair = Rgba::Hex(0x64d8a4),
                                           .hairStyle = 2,
                                           .pointyEars = true},
                                  .height = 290,
                                  .headRatio = 0.32,
                                  .legRatio = 0.3,
                                  .outfit = Outfit::Dress,
                                  .wings = WingKind::Wisp,
                                  .floating = true,
                                  .armPose = 2});
                },
                true};
    }
    if (is("ゾンビ")) {
        p.skin = M(0x8cac7a, 0.2), p.belly = M(0x9cba88, 0.2), p.accent = M(0x6a6a8c, 0.2),
        p.dark = M(0x4a3a3a), p.eye = Rgba::Hex(0xffe070);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Zombie, .hair = Rgba::Hex(0x3a3028), .hairStyle = 4},
                          .height = 290,
                          .headRatio = 0.3,
                          .outfit = Outfit::Rags,
                          .hand = HandKind::Claw,
                          .armPose = 1});
        }};
    }
    if (is("ウィルオウィスプ")) {
        // Only the glow differs from the element's palette. It also sets this creature apart from
        // an unlisted fire creature, which gets the same DrawWisp shape but keeps the element's
        // own glow.
        p.glow = Rgba::Hex(0xffa040);
        return {[](Ctx& c) { DrawWisp(c); }, true};
    }
    if (is("ワーウルフ")) {
        p.skin = M(0x7a708a), p.belly = M(0xccc4d4), p.accent = M(0x4a3a4a), p.dark = M(0x3a3040),
        p.eye = Rgba::Hex(0xffd040);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Wolf, .eyes = EyeStyle::Fierce},
                          .height = 310,
                          .headRatio = 0.3,
                          .bulk = 1.3,
                          .outfit = Outfit::Rags,
                          .tail = TailTip::Tuft,
                          .foot = FootKind::Claw,
                          .hand = HandKind::Claw,
                          .skin = Skin::Fur});
        }};
    }
    if (is("トレント")) {
        p.skin = M(0x8a5a34, 0.15), p.accent = M(0x5e9e3a, 0.25);
        return {[](Ctx& c) { DrawTree(c, {}); }};
    }
    if (is("エルダートレント")) {
        // Same function as the plain tree, told apart by the elder flag and darker colours. The
        // glow set here does double duty: it is in the palette for DrawTree, and it also tints the
        // aura when the rarity is 4 or more.
        p.skin = M(0x6c5240, 0.15), p.accent = M(0x3f8a50, 0.25), p.glow = Rgba::Hex(0x9cff8a);
        return {[](Ctx& c) { DrawTree(c, {.elder = true}); }};
    }
    if (is("オーガ")) {
        p.skin = M(0xc07e4c), p.belly = M(0xe0a878), p.accent = M(0x5a4a3a), p.eye = Rgba::Hex(0xff4a3a);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Ogre},
                          .height = 320,
                          .headRatio = 0.25,
                          .bulk = 1.7,
                          .outfit = Outfit::Loincloth,
                          .weapon = WeaponKind::Club,
                          .weaponAngle = 0.35,
                          .weaponLength = 1.05});
        }};
    }
    if (is("ミノタウロス")) {
        p.skin = M(0x8e3c2a), p.belly = M(0xdca484), p.accent = M(0x5a3424), p.dark = M(0x2a1a16),
        p.metal = M(0xb0b4c0, 0.6), p.eye = Rgba::Hex(0xff5a2a);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Bull},
                          .height = 320,
                          .headRatio = 0.27,
                          .bulk = 1.6,
                          .outfit = Outfit::Loincloth,
                          .weapon = WeaponKind::Axe,
                          .weaponAngle = 0.25,
                          .weaponLength = 1.1,
                          .foot = FootKind::Hoof,
                          .skin = Skin::Fur});
        }};
    }
    if (is("ガーゴイル")) {
        p.skin = M(0x8a9c9c, 0.2), p.belly = M(0xa4b4b0, 0.2), p.accent = M(0x6a8080, 0.2),
        p.horn = M(0x5a6a6a, 0.2), p.eye = Rgba::Hex(0x6affd0);
        // Wings alone do not make a creature airborne. With no trailing true this one stands with
        // its lowest pixel near the ground line and gets the darker, wider shadow, like the other
        // winged designs that rest on their feet.
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Stone},
                          .height = 290,
                          .headRatio = 0.3,
                          .bulk = 1.2,
                          .wings = WingKind::Bat,
                          .tail = TailTip::Spade,
                          .foot = FootKind::Claw,
                          .hand = HandKind::Claw,
                          .skin = Skin::Cracks});
        }};
    }
    if (is("ヴァンパイア")) {
        p.skin = M(0xf0e4ec, 0.25), p.belly = M(0xf2e6ee, 0.25), p.accent = M(0x3c2a50), p.dark = M(0x1e1024),
        p.eye = Rgba::Hex(0xff2a4a), p.metal = M(0xd8c070, 0.6);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Human,
                                   .hair = Rgba::Hex(0x1e1428),
                                   .hairStyle = 1,
                                   .pointyEars = true,
                                   .eyes = EyeStyle::Fierce,
                                   .mouth = 1},
                          .height = 310,
                          .headRatio = 0.27,
                          .outfit = Outfit::Tunic,
                          .foot = FootKind::Boot,
                          .cape = true,
                          .sleeves = true});
        }};
    }
    if (is("アイアンゴーレム")) {
        // Skin and metal are given identical values so that body and fittings read as one
        // material. If one is changed, the other should follow; the drift on skin is small enough
        // to leave them close.
        p.skin = M(0x8a96aa, 0.6), p.belly = M(0x9aa4b4, 0.6), p.metal = M(0x8a96aa, 0.6),
        p.eye = Rgba::Hex(0xffb030);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Golem},
                          .height = 320,
                          .headRatio = 0.24,
                          .bulk = 1.85,
                          .legRatio = 0.28,
                          .foot = FootKind::Boot,
                          .hand = HandKind::Glove,
                          .skin = Skin::Plates,
                          .pauldrons = true});
        }};
    }
    if (is("グリフォン")) {
        p.skin = M(0xd8a860), p.belly = M(0xf6f2ea), p.accent = M(0x6ab4c8), p.horn = M(0xf0c040),
        p.eye = Rgba::Hex(0xffb020);
        return {[](Ctx& c) {
            DrawBeast(c, {.muzzle = Muzzle::Eagle,
                          .length = 250,
                          .height = 105,
                          .legLength = 72,
                          .legThick = 17,
                          .headSize = 46,
                          .neck = 0.7,
                          .tip = TailTip::Tuft,
                          .tailLength = 0.8,
                          .tailWidth = 10,
                          .foot = FootKind::Talon,
                          .skin = Skin::Fur,
                          .wings = WingKind::Feather});
        }};
    }
    if (is("ケンタウロス")) {
        p.skin = M(0xe8b48c, 0.25), p.belly = M(0xf0c4a0, 0.25), p.accent = M(0x9a6a42), p.dark = M(0x3a2a1a);
        return {[](Ctx& c) {
            // The bow uses the one negative weaponAngle in the book; the other angles given run
            // from 0.05 to 0.5. The sign matters, so it should survive any tidying of these
            // numbers.
            DrawBiped(c, {.head = {.kind = HeadKind::Human,
                                   .hair = Rgba::Hex(0x5a3a20),
                                   .hairStyle = 1,
                                   .eyes = EyeStyle::Fierce,
                                   .mouth = 3},
                          .height = 310,
                          .headRatio = 0.24,
                          .bulk = 1.1,
                          .legRatio = 0.4,
                          .outfit = Outfit::None,
                          .lower = Lower::Horse,
                          .weapon = WeaponKind::Bow,
                          .weaponAngle = -0.1});
        }};
    }
    if (is("バジリスク")) {
        p.skin = M(0x3a8a9c), p.belly = M(0xc8f0d4), p.accent = M(0xe8c040, 0.6), p.eye = Rgba::Hex(0xd8ff40),
        p.glow = Rgba::Hex(0xd8ff40);
        return {[](Ctx& c) {
            DrawBeast(c, {.muzzle = Muzzle::Reptile,
                          .length = 290,
                          .height = 90,
                          .legLength = 40,
                          .legThick = 17,
                          .headSize = 48,
                          .neck = 0.5,
                          .lowSlung = 1,
                          .tailLength = 1.1,
                          .tailWidth = 20,
                          .foot = FootKind::Claw,
                          .skin = Skin::Scales,
                          .horns = 3,
                          .backSpikes = true});
        }};
    }
    if (is("セイレーン")) {
        p.skin = humanSkin, p.belly = humanSkin, p.accent = M(0x36b4c4, 0.6), p.eye = Rgba::Hex(0x2a8ab0);
        return {[](Ctx& c) {
            DrawBiped(
                c,
                {.head = {.kind = HeadKind::Human, .hair = Rgba::Hex(0xf07aa8), .hairStyle = 2, .mouth = 4},
                 .height = 300,
                 .headRatio = 0.3,
                 .legRatio = 0.38,
                 .outfit = Outfit::Dress,
                 .lower = Lower::FishTail,
                 .spellHand = true});
        }};
    }
    if (is("リッチ")) {
        p.skin = M(0xd8cfbe, 0.2), p.accent = M(0x7a2236, 0.3), p.dark = M(0x2a1a22),
        p.metal = M(0xe0b040, 0.6), p.eye = Rgba::Hex(0xff7a2a), p.glow = Rgba::Hex(0xff7a3a);
        return {[](Ctx& c) {
                    DrawBiped(c, {.head = {.kind = HeadKind::Hood, .crown = true},
                                  .height = 310,
                                  .headRatio = 0.28,
                                  .bulk = 1.1,
                                  .outfit = Outfit::Robe,
                                  .weapon = WeaponKind::Staff,
                                  .weaponAngle = 0.1,
                                  .hand = HandKind::Bone,
                                  .floating = true,
                                  .spellHand = true});
                },
                true};
    }
    if (is("キマイラ")) {
        p.skin = M(0xd89a4a), p.belly = M(0xf0d8b0), p.dark = M(0xa04a26), p.accent = M(0x6a8a3a),
        p.eye = Rgba::Hex(0xffd040);
        return {[](Ctx& c) {
            DrawBeast(c, {.muzzle = Muzzle::Feline,
                          .length = 260,
                          .height = 110,
                          .legLength = 70,
                          .legThick = 19,
                          .headSize = 48,
                          .neck = 0.5,
                          .tip = TailTip::Snake,
                          .tailLength = 0.9,
                          .tailWidth = 12,
                          .tailUp = true,
                          .foot = FootKind::Claw,
                          .mane = true,
                          .wings = WingKind::Bat,
                          .goatHead = true});
        }};
    }
    if (is("サンダーバード")) {
        p.skin = M(0x2e5cb4), p.accent = M(0x3a7ee0), p.belly = M(0xaedcff), p.horn = M(0xf0c040),
        p.eye = Rgba::Hex(0xfff04a);
        return {[](Ctx& c) { DrawFlyer(c, FlyerKind::Thunderbird); }, true};
    }
    if (is("ヴァルキリー")) {
        p.skin = humanSkin, p.belly = humanSkin, p.accent = M(0xf8f4ec, 0.3), p.metal = M(0xd4dae8, 0.7),
        p.dark = M(0x4a5a8a), p.eye = Rgba::Hex(0x3a6ad8);
        // Shares wings, armour and height with the angel design further down but is drawn
        // standing. The difference lies in the missing floating option and the missing trailing
        // true, not in the wings.
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Human,
                                   .hair = Rgba::Hex(0xf2d060),
                                   .hairStyle = 2,
                                   .eyes = EyeStyle::Fierce,
                                   .mouth = 3},
                          .height = 310,
                          .headRatio = 0.27,
                          .outfit = Outfit::Armor,
                          .weapon = WeaponKind::Spear,
                          .weaponAngle = 0.05,
                          .shield = true,
                          .wings = WingKind::Feather,
                          .foot = FootKind::Boot,
                          .helmWings = true});
        }};
    }
    if (is("レッドドラゴン")) {
        p.skin = M(0xc8302a), p.belly = M(0xffc87a), p.accent = M(0xe25a3a, 0.25),
        p.eye = Rgba::Hex(0xffd040);
        // The three dragons differ by variant number and palette alone. The number is passed
        // straight to DrawDragon, so a new dragon needs a value that function handles.
        return {[](Ctx& c) { DrawDragon(c, {.variant = 0}); }};
    }
    if (is("テンペストドラゴン")) {
        p.skin = M(0x3aa88a), p.belly = M(0xe0f8d8), p.accent = M(0x7ae0c0, 0.25),
        p.eye = Rgba::Hex(0xe8ff5a);
        return {[](Ctx& c) { DrawDragon(c, {.variant = 1}); }};
    }
    if (is("終焉竜ラグナ")) {
        // DrawMonster tests for this same name when it decides which creature gets the final boss
        // treatment. If the name changes, both literals have to change together; otherwise the
        // match here or the one there is lost, though id 52 still counts on its own.
        p.skin = M(0x2c2438, 0.45), p.belly = M(0x6a4a8a), p.accent = M(0x4a2a6a, 0.25),
        p.horn = M(0xe8c860, 0.6), p.eye = Rgba::Hex(0xff3a6a), p.glow = Rgba::Hex(0xff3a8a);
        return {[](Ctx& c) { DrawDragon(c, {.variant = 2}); }};
    }
    if (is("リヴァイアサン")) {
        p.skin = M(0x2a6ad0), p.belly = M(0xb0e0ff), p.accent = M(0x40c8e0, 0.5), p.eye = Rgba::Hex(0xffe04a);
        // The serpents set a head count of 1, 5 or 8 and no size to go with it. None is needed,
        // because the probe pass measures whatever is drawn and scales it to fit, as long as the
        // drawing stays inside the probe canvas.
        return {[](Ctx& c) { DrawSerpent(c, {.heads = 1, .fins = true, .waves = true}); }};
    }
    if (is("ヒュドラ")) {
        p.skin = M(0x2f8a80), p.belly = M(0xc8f0d8), p.horn = M(0xe8e0c8), p.eye = Rgba::Hex(0xffe040);
        return {[](Ctx& c) { DrawSerpent(c, {.heads = 5}); }};
    }
    if (is("ヤマタノオロチ")) {
        p.skin = M(0x3a4e6a), p.belly = M(0xd8c8a0), p.horn = M(0xe8dcc0), p.eye = Rgba::Hex(0xff3030),
        p.accent = M(0xb03a3a);
        return {[](Ctx& c) { DrawSerpent(c, {.heads = 8, .waves = true}); }};
    }
    if (is("ベヒモス")) {
        p.skin = M(0x7a5a3c), p.belly = M(0xc8a47c), p.accent = M(0x8c7c62, 0.2), p.horn = M(0xeadcc0),
        p.eye = Rgba::Hex(0xff7a2a);
        return {[](Ctx& c) {
            DrawBeast(c, {.muzzle = Muzzle::Bull,
                          .length = 300,
                          .height = 150,
                          .legLength = 62,
                          .legThick = 30,
                          .headSize = 60,
                          .neck = 0.1,
                          .tailLength = 0.4,
                          .tailWidth = 14,
                          .foot = FootKind::Hoof,
                          .skin = Skin::Fur,
                          .horns = 2,
                          .rockBack = true});
        }};
    }
    if (is("フェニックス")) {
        p.skin = M(0xff7a2a), p.accent = M(0xff4a2a), p.belly = M(0xffe08a), p.eye = Rgba::Hex(0xfff0a0);
        return {[](Ctx& c) { DrawFlyer(c, FlyerKind::Phoenix); }, true};
    }
    if (is("ケルベロス")) {
        p.skin = M(0x3e2c34), p.belly = M(0x7a5454), p.accent = M(0xff6a2a), p.eye = Rgba::Hex(0xff6a2a);
        return {[](Ctx& c) {
            // Three heads share one body, and headSize is the smallest among the beasts: 42,
            // against 54 for the single-headed canine. Raising the count or the size widens the
            // front of the drawing, and the fit then shrinks the whole animal.
            DrawBeast(c, {.muzzle = Muzzle::Canine,
                          .length = 270,
                          .height = 120,
                          .legLength = 72,
                          .legThick = 20,
                          .headSize = 42,
                          .neck = 0.45,
                          .tip = TailTip::Flame,
                          .tailLength = 0.8,
                          .tailWidth = 14,
                          .tailUp = true,
                          .foot = FootKind::Claw,
                          .skin = Skin::Fur,
                          .heads = 3});
        }};
    }
    if (is("タイタン")) {
        p.skin = M(0xc89a6a), p.belly = M(0xd8ac7c), p.metal = M(0xc8a050, 0.6), p.dark = M(0x4a3424),
        p.accent = M(0x8a4a2a), p.eye = Rgba::Hex(0xffc040);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Human,
                                   .hair = Rgba::Hex(0x5a3a2a),
                                   .hairStyle = 4,
                                   .eyes = EyeStyle::Fierce,
                                   .mouth = 3},
                          .height = 330,
                          .headRatio = 0.22,
                          .bulk = 1.75,
                          .outfit = Outfit::Armor,
                          .weapon = WeaponKind::Hammer,
                          .weaponAngle = 0.3,
                          .weaponLength = 1.0,
                          .foot = FootKind::Boot,
                          .beard = true});
        }};
    }
    if (is("アークエンジェル")) {
        p.skin = humanSkin, p.belly = humanSkin, p.accent = M(0xfcfaf4, 0.3), p.metal = M(0xf2e6c4, 0.7),
        p.dark = M(0x8a7a4a), p.eye = Rgba::Hex(0x3ab0e0), p.glow = Rgba::Hex(0xfff0a0);
        return {[](Ctx& c) {
                    // The flying counterpart of the armoured, winged figure above. Both floating
                    // and the trailing true are present, so it hangs centred on the card over a
                    // faint shadow.
                    DrawBiped(c, {.head = {.kind = HeadKind::Human,
                                           .hair = Rgba::Hex(0xf8e8a8),
                                           .hairStyle = 2,
                                           .mouth = 3},
                                  .height = 310,
                                  .headRatio = 0.27,
                                  .outfit = Outfit::Armor,
                                  .weapon = WeaponKind::Sword,
                                  .weaponAngle = 0.15,
                                  .wings = WingKind::Feather,
                                  .foot = FootKind::Boot,
                                  .halo = true,
                                  .floating = true});
                },
                true};
    }
    if (is("デスナイト")) {
        // Skin repeats the colour of metal but keeps the default gloss of 0.35 against 0.6, so any
        // part painted as skin looks like duller plate. Belly is not set and stays the element's.
        p.metal = M(0x3c3e50, 0.6), p.dark = M(0x22182a), p.accent = M(0x4a2a5a), p.horn = M(0x8a8a9a),
        p.eye = Rgba::Hex(0x6affc0), p.glow = Rgba::Hex(0x6affc0), p.skin = M(0x3c3e50);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Helm},
                          .height = 320,
                          .headRatio = 0.26,
                          .bulk = 1.35,
                          .outfit = Outfit::Armor,
                          .weapon = WeaponKind::Greatsword,
                          .weaponAngle = 0.2,
                          .weaponLength = 1.1,
                          .foot = FootKind::Boot,
                          .cape = true});
        }};
    }
    if (is("アークデーモン")) {
        p.skin = M(0x8a2a3a), p.belly = M(0xa83a4a), p.accent = M(0x3a1a2a), p.dark = M(0x1e0e14),
        p.horn = M(0x2e2226, 0.5), p.eye = Rgba::Hex(0xffd040), p.glow = Rgba::Hex(0xff5a1a);
        return {[](Ctx& c) {
            DrawBiped(c, {.head = {.kind = HeadKind::Demon},
                          .height = 330,
                          .headRatio = 0.25,
                          .bulk = 1.55,
                          .outfit = Outfit::Loincloth,
                          .wings = WingKind::Bat,
                          .tail = TailTip::Spade,
                          .foot = FootKind::Claw,
                          .hand = HandKind::Claw,
                          .spellHand = true});
        }};
    }
    // A creature the book has no page for yet: a shape that suits its element.
    switch (element) {
    // The palette is untouched on this path, so an unlisted creature wears its element's plain
    // colours. As with named designs, the shapes that fly return true for airborne.
    case Element::Fire:
        return {[](Ctx& c) { DrawWisp(c); }, true};
    case Element::Earth:
        return {[](Ctx& c) { DrawMushroom(c); }};
    case Element::Wind:
        return {[](Ctx& c) { DrawFlyer(c, FlyerKind::Thunderbird); }, true};
    // Covers water and creatures without an element. Nothing can fall out of the function without
    // a recipe, so DrawMonster can call draw without checking that it is set.
    default:
        return {[](Ctx& c) { DrawBlob(c, {}); }};
    }
}

// Pixel bounds with both ends included. A single pixel gives x0 == x1, which is not empty; x1 - x0
// is therefore one less than the number of columns covered.
struct Box {
    int x0, y0, x1, y1;
    bool empty() const { return x1 < x0; }
};

// Scans the whole canvas for the smallest box around visible pixels. Stride() has to count 32-bit
// pixels rather than bytes, because it is used to index a uint32_t pointer.
Box AlphaBounds(Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height(), stride = canvas.Stride();
    const std::uint32_t* px = canvas.Pixels();
    // Starts inside out, so the first visible pixel sets all four sides through min and max. With
    // no visible pixel it stays this way: on an 800 canvas x0 is 800 and x1 is -1, which empty()
    // recognises.
    Box b{w, h, -1, -1};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The top byte is alpha. Values up to 10 out of 255, about 4 percent, are ignored, so
            // the faint fringe of a glow or soft edge does not enlarge the box and shrink the
            // creature on the card.
            if ((px[y * stride + x] >> 24) > 10) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
        }
    }
    return b;
}

// Paints the light behind a creature, centred across the card at the height cy. DrawMonster calls
// it from rarity 4 upwards, so the weaker settings are those of rarity 4. On a 400 pixel card the
// radius is 176 there and 200 from rarity 5. It must be painted before the other layers, or it
// would cover them.
void Aura(cairo_t* cr, Pen& pen, const Rgba& glow, int rarity, bool final, double size, double cy) {
    const Vec c{size / 2, cy};
    const double r = size * (rarity >= 5 ? 0.5 : 0.44);
    pen.Glow(c, r, glow.WithAlpha(rarity >= 5 ? 0.55 : 0.35));
    if (rarity < 5) {
        return;
    }
    // Soft rays behind the great ones.
    const int rays = final ? 18 : 12;
    // Spreads the rays evenly, with a tilt of 0.1 radian so that none lies exactly along the
    // horizontal. Each is a triangle from the centre with its own fading fill.
    for (int i = 0; i < rays; ++i) {
        const double a = 2 * kPi * i / rays + 0.1;
        // Half the ray's angle, cycling through 0.06, 0.10 and 0.14 radian. Both ray counts divide
        // by three, so the cycle closes without a seam. Even with 18 rays, spaced about 0.35
        // apart, the widest neighbours take up 0.14 + 0.10 = 0.24, which leaves a gap between
        // them.
        const double w = 0.06 + 0.04 * (i % 3);
        // Drops any path left on the context, so that the fill covers this triangle and nothing
        // else.
        cairo_new_path(cr);
        cairo_move_to(cr, c.x, c.y);
        cairo_line_to(cr, c.x + std::cos(a - w) * r * 1.1, c.y + std::sin(a - w) * r * 1.1);
        cairo_line_to(cr, c.x + std::cos(a + w) * r * 1.1, c.y + std::sin(a + w) * r * 1.1);
        cairo_close_path(cr);
        // Fades to nothing at 1.1 r, the same distance as the outer corners, so the straight outer
        // edge does not show. The rays reach 0.55 of the card size from the centre, past its left
        // and right edges, but are almost transparent there.
        auto grad = Radial(c.x, c.y, 0, r * 1.1,
                           {{0, glow.WithAlpha(0.5)}, {0.5, glow.WithAlpha(0.22)}, {1, glow.WithAlpha(0)}});
        // Cairo takes its own reference to the source pattern, so grad may be released at the end
        // of each turn of the loop.
        cairo_set_source(cr, grad.get());
        cairo_fill(cr);
    }
    // Reached from rarity 5 upwards because of the early return above. A final boss with a lower
    // rarity would get neither rays nor ring.
    if (final) {
        Ellipse(cr, c.x, c.y, r * 0.9, r * 0.9);
        pen.Stroke(glow.WithAlpha(0.35), 3);
    }
}

} // namespace

// Maps the one-character element names of the creature data. Anything else, including an empty
// string or a name with extra spaces, becomes None rather than an error, so a misspelling shows up
// as a creature without an element.
Element ElementFromName(std::string_view name) {
    if (name == "火") {
        return Element::Fire;
    }
    if (name == "水") {
        return Element::Water;
    }
    if (name == "土") {
        return Element::Earth;
    }
    if (name == "風") {
        return Element::Wind;
    }
    return Element::None;
}

// Spells out the numbering 0 to 4 instead of casting, so reordering the enum does not change the
// index a caller gets.
int ElementIndex(Element e) {
    switch (e) {
    case Element::Fire:
        return 0;
    case Element::Water:
        return 1;
    case Element::Earth:
        return 2;
    case Element::Wind:
        return 3;
    case Element::None:
        return 4;
    }
    // Reached only by a value outside the listed enumerators, which is then treated like None. The
    // switch has no default, so compilers that check enum switches can point out a newly added
    // element.
    return 4;
}

// The one table of glow colours, used by BasePalette as each creature's starting glow. White
// stands in for a value outside the enumerators.
Rgba ElementGlow(Element e) {
    switch (e) {
    case Element::Fire:
        return Rgba::Hex(0xff7a2a);
    case Element::Water:
        return Rgba::Hex(0x4ac8ff);
    case Element::Earth:
        return Rgba::Hex(0xe0b040);
    case Element::Wind:
        return Rgba::Hex(0x7affb8);
    case Element::None:
        return Rgba::Hex(0xd8c8ff);
    }
    return Rgba::Hex(0xffffff);
}

// Builds the card in layers, from the bottom: aura, shadow, outline, art. The seeds depend on
// info.id alone, so a creature gets the same random choices on each call and at each card size.
// The size must be positive, since it becomes the width and height of the canvases.
Canvas DrawMonster(const CreatureInfo& info, int size) {
    Palette pal = BasePalette(info.element);
    // Has to run before the drift and before any painting, since it overwrites entries in pal. It
    // gets the element as well, for names that match no design.
    const Recipe recipe = RecipeFor(info.name, pal, info.element);
    // A few degrees of hue drift per id keeps kin from looking stamped out.
    {
        // A generator of its own, so that taking the drift value does not shift the random numbers
        // used while drawing. The id is widened before multiplying, which avoids int overflow; id
        // 2 gives 2 * 7919 + 17 = 15855.
        Rng drift(std::uint64_t(info.id) * 7919 + 17);
        const double d = drift.Range(-1, 1);
        // The sign picks the direction and the size picks the strength: 0.5 moves the skin toward
        // hue 30 by 0.02, and -0.5 toward hue 250 by the same amount. The material is built anew
        // from the shifted base colour, with its gloss carried over.
        pal.skin =
            Material::Of(pal.skin.base.HueToward(d > 0 ? 30 : 250, std::fabs(d) * 0.04), pal.skin.gloss);
    }
    const bool boss = info.rarity >= 5;
    // Either test is enough, so the id and the name each bring the fixed scale, the special aura
    // colour and, with rarity 5 or more, the extra rays and the ring.
    const bool final = info.id == 52 || info.name == "終焉竜ラグナ";
    // Runs the recipe with a fresh context. The generator restarts from the same seed on each
    // call, which is what makes the second pass repeat the first; if it carried on instead, the
    // measured box might not fit what is drawn on the card.
    const auto paint = [&](cairo_t* cr) {
        Ctx ctx{cr,          Pen(cr), Rng(std::uint64_t(info.id) * 1000003 + 11), pal, info.element,
                info.rarity, boss};
        // In design units, so the stroke grows and shrinks with the scale of the second pass. It
        // is set for both passes, so the measured extent includes lines of the right thickness.
        ctx.pen.lineWidth = 2.4;
        recipe.draw(ctx);
    };

    // First pass on a roomy canvas to find the drawing's extent, then draw it again fitted to the card.
    constexpr int kProbe = 800, kMargin = 200;
    Canvas probe(kProbe, kProbe);
    cairo_translate(probe.cr(), kMargin, kMargin);
    paint(probe.cr());
    const Box b = AlphaBounds(probe);
    // At least 1, to keep the divisions below valid. For an empty probe the difference is -801 and
    // becomes 1; the quotients are then huge, and the fixed cap decides the scale.
    const double bw = std::max(1, b.x1 - b.x0), bh = std::max(1, b.y1 - b.y0);
    // The share of the card the drawing may fill: 0.72 at rarity 1, rising by 0.06 a step to 0.96
    // at 5. Rarities outside that range are clamped for the size only. The final boss uses 0.95
    // whatever its rarity.
    const double target = size * (final ? 0.95 : 0.66 + 0.06 * std::clamp(info.rarity, 1, 5));
    // Takes the tighter of width and height, capped so that small drawings are not blown up. On a
    // 400 pixel card at rarity 3 the target is 336: a 300 by 280 drawing gets 1.12, while a 200 by
    // 200 one would get 1.68 and is held at 1.35.
    const double s = std::min({target / bw, target / bh, 1.35 * size / 400.0});
    // Removes the probe's shift to get back to design coordinates, in which the second pass draws.
    // A box from 300 to 600 has its centre at 450 on the probe, but at 250 in the design.
    const double cxDesign = (b.x0 + b.x1) / 2.0 - kMargin;
    const double bottomDesign = b.y1 - kMargin, centreDesign = (b.y0 + b.y1) / 2.0 - kMargin;

    Canvas art(size, size);
    {
        cairo_t* cr = art.cr();
        double ty;
        if (recipe.airborne) {
            // Flying creatures are placed by their centre, a little above the middle of the card,
            // which leaves more room below them for the shadow.
            ty = size * 0.47 - centreDesign * s;
        } else {
            // Standing creatures are placed by their lowest pixel, so designs of different heights
            // share one ground line, at 372 on a 400 pixel card.
            ty = size * 0.93 - bottomDesign * s;
        }
        const double topAfter = (b.y0 - kMargin) * s + ty;
        // Keeps the head on the card at the cost of the ground line. At rarity 5 a drawing 384
        // high with its base at 372 would have its top at -12; it moves down by 20, to a top of 8
        // and a base of 392.
        if (topAfter < size * 0.02) {
            ty += size * 0.02 - topAfter;
        }
        // The translation has to come before the scaling. In this order cairo maps a design point
        // p to p * s plus the offset, which is how ty was worked out; swapped, the offset itself
        // would be multiplied by s.
        cairo_translate(cr, size / 2.0 - cxDesign * s, ty);
        cairo_scale(cr, s, s);
        paint(cr);
    }
    // Measured again on the finished art, because the aura and the shadow need card pixels and not
    // design units. The outline is not part of the box.
    const Box fitted = AlphaBounds(art);
    // The width follows the card size but not s, so creatures share the same outline weight
    // however much each was scaled: 2.6 on a 400 pixel card, 5.2 on an 800 pixel one.
    Canvas line = Outline(art, 2.6 * size / 400.0, pal.outline);

    Canvas out(size, size);
    cairo_t* cr = out.cr();
    Pen pen(cr);
    // The aura follows the art's real position, which the top limit may have moved. With nothing
    // drawn it falls back to the middle of the card.
    const double midY = fitted.empty() ? size / 2.0 : (fitted.y0 + fitted.y1) / 2.0;
    if (info.rarity >= 4) {
        Aura(cr, pen, final ? Rgba::Hex(0xb02a6a) : pal.glow, info.rarity, final, size, midY);
    }
    // Without visible art the box is inside out and would give a negative shadow width, so the
    // shadow is skipped.
    if (!fitted.empty()) {
        // A soft contact shadow: smaller and fainter under things that fly.
        const double w = std::min((fitted.x1 - fitted.x0) * (recipe.airborne ? 0.45 : 0.62), size * 0.8);
        // Standing creatures get the shadow slightly above their lowest pixel, 4.8 pixels on a 400
        // pixel card, so the feet overlap it. For flyers it lies 12 pixels below the art, but no
        // lower than 0.95 of the card.
        const double y =
            recipe.airborne ? std::min(fitted.y1 + size * 0.03, size * 0.95) : fitted.y1 - size * 0.012;
        const double cx = (fitted.x0 + fitted.x1) / 2.0;
        // Limits the shadow's translation and scaling to this block, so that the two layers drawn
        // afterwards are not moved or squashed along with it.
        SaveScope save(cr);
        cairo_translate(cr, cx, y);
        // Turns the unit circle and its gradient into a flat ellipse. Art 300 pixels wide on a 400
        // pixel card gives a shadow 186 wide when standing and 135 when flying, and 28 high in
        // both cases.
        cairo_scale(cr, w / 2, size * 0.035);
        auto grad = Radial(
            0, 0, 0, 1, {{0, Rgba{0.05, 0.02, 0.08, recipe.airborne ? 0.22 : 0.38}}, {1, Rgba{0, 0, 0, 0}}});
        cairo_set_source(cr, grad.get());
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // The outline goes down first, so that opaque parts of the art cover it. In the other order it
    // could paint over the edges of the creature.
    out.Draw(line, 0, 0);
    out.Draw(art, 0, 0);
    return out;
}

} // namespace zt::art
