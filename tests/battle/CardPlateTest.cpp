/*
 * Opens battles through a fixture and checks that a card's plate shows the name, kind mark and
 * level that the skill table and the profile give for it. ReadPlate takes what is drawn from the
 * scene's objects, and ExpectPlateOf compares that with the card's skill and level. The tests
 * repeat the comparison as cards go from the draw row to the hand, the holder and the field, and
 * on the reward candidates. Decks and levels are put into the profile before the battle opens,
 * while the name test renames a skill after opening but before the draw.
 */
#include "battle/BattleCardObj.h"
#include "battle/NumberChange.h"
#include "data/MonsterCard.h"
#include "data/SkillDatabase.h"
#include "dungeon/RewardCardObj.h"
#include "platform/Image.h"
#include "support/BattleFixture.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// What a card's plate shows, read off the screen's objects.
struct Plate {
    std::string name;
    // The name as shaped to the label's box, so wrapped or cut, while `name` is the full text set
    // on the label.
    std::vector<std::string> nameLines;
    std::string mark;
    bool markShown = false;
    std::string level;
};

// A missing plate or child leaves its members at their defaults. Expected marks and levels are
// never empty, so the comparison in ExpectPlateOf then fails instead of a null pointer being
// followed here.
Plate ReadPlate(GameObject& face) {
    face.world().EnsureLayout(); // sizes as they are drawn
    Plate p;
    const GameObject* plate = face.Find("SkillPlate");
    if (plate == nullptr) {
        return p;
    }
    if (const GameObject* o = plate->Find("SkillName")) {
        const Text& name = *o->GetComponent<Text>();
        p.name = name.text();
        p.nameLines = name.Shape(o->layout().size.x, o->layout().size.y).lines;
    }
    if (const GameObject* o = plate->Find("Kind")) {
        p.mark = o->GetComponent<Image>()->picture();
        p.markShown = o->activeInHierarchy();
    }
    if (const GameObject* o = plate->Find("Level")) {
        p.level = o->GetComponent<Text>()->text();
    }
    return p;
}

// Anything that is neither "attack" nor "buff" is expected to carry the debuff mark.
std::string MarkOf(const std::string& skillType) {
    return skillType == "attack" ? "UI/KindAttack" : skillType == "buff" ? "UI/KindBuff" : "UI/KindDebuff";
}

// Puts nothing between the lines, so the result equals the skill name only if wrapping dropped no
// character and added no ellipsis.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) {
        all += l;
    }
    return all;
}

// The plate of a face matches the card's skill and the profile's level for the card.
void ExpectPlateOf(BattleFixture& b, GameObject& face, const MonsterCard& card) {
    const Skill& skill = *b.bm->skillDatabase->Find(card.skillID);
    const Plate p = ReadPlate(face);
    EXPECT_EQ(p.name, skill.skillName) << card.id;
    EXPECT_EQ(Joined(p.nameLines), skill.skillName) << card.id;
    EXPECT_EQ(p.mark, MarkOf(skill.skillType)) << card.id;
    EXPECT_TRUE(p.markShown) << card.id;
    // The level expected comes from the profile's list, indexed by card id, not from the card
    // object.
    EXPECT_EQ(p.level, "Lv " + std::to_string(b.f.profile().cardLevel[std::size_t(card.id)])) << card.id;
}

// Works on battle faces alone: a reward candidate carries its card in a RewardCardObj, so that
// test reads it there.
const MonsterCard& CardOf(const GameObject& face) {
    return *face.GetComponent<BattleCardObj>()->monster;
}

// One card of each kind: たいあたり (attack), 甲羅の守り (buff), 毒の胞子 (debuff).
BattleManager& OpenWithOneOfEachKind(BattleFixture& b) {
    // The order of the ids matters: the draw test expects the marks attack, buff, debuff from left
    // to right.
    b.f.profile().deckID = {0, 1, 7};
    b.f.profile().cardLevel[1] = 3;
    b.f.profile().cardLevel[7] = 12;
    return b.Open();
}

TEST(CardPlate, EveryBattleCardShowsSkillKindAndLevelFromDrawToField) {
    BattleFixture b;
    BattleManager& bm = OpenWithOneOfEachKind(b);
    bm.CardDraw();
    bm.CardDraw();
    b.driver().Frame();
    std::vector<std::string> marks;
    for (const auto& card : bm.cardArea->children()) {
        ExpectPlateOf(b, *card, CardOf(*card));
        marks.push_back(ReadPlate(*card).mark);
        // The draw row keeps its number label and picture as they were.
        EXPECT_EQ(card->Find("Text")->GetComponent<Text>()->text(), NumberChange().Change(CardOf(*card).num));
        EXPECT_NE(card->Find("Mask/Image"), nullptr);
    }
    // Comparing the whole list also fixes the number of cards in the row at three, which the child
    // indexes below rely on.
    EXPECT_EQ(marks, (std::vector<std::string>{"UI/KindAttack", "UI/KindBuff", "UI/KindDebuff"}));
    // The deck {0, 1, 7} puts card 1 at index 1 with level 3, and card 7 at index 2 with level 12.
    EXPECT_EQ(ReadPlate(*bm.cardArea->child(1)).level, "Lv 3");
    EXPECT_EQ(ReadPlate(*bm.cardArea->child(2)).level, "Lv 12");

    bm.CryAttack();
    b.WaitPlay();
    // An assertion, because the steps below index into the hand.
    ASSERT_EQ(b.Hand().size(), 3u);
    for (GameObject* card : b.Hand()) {
        ExpectPlateOf(b, *card, CardOf(*card));
        EXPECT_EQ(card->Find("Text"), nullptr);
    }

    // A tap on the plate is a tap on the card: its detail opens.
    GameObject& first = *b.Hand()[0];
    b.driver().Click(*first.Find("SkillPlate/SkillName"));
    EXPECT_TRUE(b.driver().IsVisible("Canvas/CardDetailPanel"));
    b.driver().Click("Canvas/CardDetailPanel/Box/CloseButton");

    GameObject& held = *b.Hand()[1];
    b.driver().Drag(held, b.driver().Require("Canvas/Holder"));
    // The same object must have been moved under the holder, since `held` still refers to the card
    // picked up from the hand.
    ASSERT_TRUE(held.IsChildOf(&b.driver().Require("Canvas/Holder")));
    ExpectPlateOf(b, held, CardOf(held));

    GameObject& played = *b.Hand()[0];
    b.driver().Drag(played, b.driver().Require("Canvas/FieldCardArea"));
    ASSERT_TRUE(played.IsChildOf(&b.driver().Require("Canvas/FieldCardArea")));
    ExpectPlateOf(b, played, CardOf(played));
}

TEST(CardPlate, RewardCandidatesShowTheirSkillAndAPlateTapOpensTheDetail) {
    BattleFixture b;
    // One level for the whole collection makes "Lv 4" the right label whichever cards are offered.
    b.f.profile().cardLevel.assign(b.f.profile().cardLevel.size(), 4);
    BattleManager& bm = b.Open();
    bm.TmpRewardPanelOn();
    b.driver().Frame();
    GameObject& area = b.driver().Require("Canvas/TmpRewardPanel/Box/RewardCardArea");
    ASSERT_EQ(area.childCount(), 3u);
    for (const auto& c : area.children()) {
        const MonsterCard& card = *c->GetComponent<RewardCardObj>()->monster;
        ExpectPlateOf(b, *c, card);
        EXPECT_EQ(ReadPlate(*c).level, "Lv 4");
    }
    // The tap lands on the level label of the middle candidate, and the detail must then name that
    // candidate's skill.
    b.driver().Click(*area.child(1)->Find("SkillPlate/Level"));
    EXPECT_TRUE(b.driver().IsVisible("Canvas/TmpRewardPanel/RewardDetail"));
    EXPECT_EQ(b.driver().TextOf("Canvas/TmpRewardPanel/RewardDetail/Box/SkillName"),
              ReadPlate(*area.child(1)).name);
}

// Names of every length fit the plate at a size a phone reads: short ones whole on one line, longer ones
// broken by the line rules onto two, and the longest cut short with "…" rather than shrunk below the floor.
TEST(CardPlate, ANameOfAnyLengthFitsThePlateAtAReadableSize) {
    struct Case {
        std::string name;
        bool whole;
    };
    const Case cases[] = {
        {"猛進", true},
        {"シールドバッシュ", true},
        {"とても長い名前の必殺技、燃えさかる炎の一撃", false},
        {"A very long skill name in letters only, too wide for one line", false},
    };
    for (const Case& c : cases) {
        BattleFixture b;
        b.f.profile().deckID = {0};
        BattleManager& bm = b.Open();
        // Renamed before the draw, so the card drawn next is made with the new name. This counts
        // on card 0 using the first skill of the table.
        bm.skillDatabase->skills[0].skillName = c.name;
        bm.CardDraw();
        b.driver().Frame();
        b.world().EnsureLayout();
        // The last child is the card just drawn; one already in the row would date from before the
        // rename.
        const GameObject& card = *bm.cardArea->child(bm.cardArea->childCount() - 1);
        const GameObject& label = *card.Find("SkillPlate/SkillName");
        const Text& text = *label.GetComponent<Text>();
        const Vec2 box = label.layout().size;
        const Text::Shaped& shaped = text.Shape(box.x, box.y);
        // The label keeps the full name even where the drawn lines are cut short.
        EXPECT_EQ(text.text(), c.name);
        // The font size is in the label's own units, so it is scaled to the canvas first: 30 at a
        // scale of 0.5 counts as 15.
        EXPECT_GE(shaped.fontSize * label.toCanvas().ScaleY(), ui::kMinTextSize) << c.name;
        std::string shown;
        for (std::size_t i = 0; i < shaped.lines.size(); ++i) {
            shown += shaped.lines[i];
            EXPECT_LE(shaped.widths[i], box.x + 0.5f) << c.name;
            // No line starts with punctuation.
            EXPECT_NE(shaped.lines[i].rfind("、", 0), 0u) << c.name;
        }
        EXPECT_LE(shaped.lineHeight * float(shaped.lines.size()), box.y + 0.5f) << c.name;
        // A line break may swallow a space, so spaces are taken out of both sides: "A very" broken
        // in two joins as "Avery", and so does the unspaced name.
        std::string unspaced = c.name;
        std::erase(unspaced, ' ');
        std::erase(shown, ' ');
        if (c.whole) {
            EXPECT_EQ(shown, unspaced) << c.name;
        } else {
            const std::string ellipsis = "…";
            // Requires some of the name before the ellipsis, and keeps the unsigned subtraction
            // below from wrapping round.
            ASSERT_GT(shown.size(), ellipsis.size()) << c.name;
            EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << c.name;
            const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
            EXPECT_EQ(unspaced.rfind(kept, 0), 0u) << c.name << ": " << shown; // the name's beginning
        }
        // The size is in UTF-8 bytes: 猛進 has 6 and must stay on one line, while シールドバッシュ has 24
        // and must wrap although it is shown whole.
        if (c.name.size() < 10u) {
            EXPECT_EQ(shaped.lines.size(), 1u) << c.name;
        } else {
            EXPECT_GT(shaped.lines.size(), 1u) << c.name;
        }
    }
}

} // namespace
} // namespace zt::test
