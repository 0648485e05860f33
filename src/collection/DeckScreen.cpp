/*
 * Builds the deck editor's scene and wires it to one DeckManager. BuildDeckScene creates the
 * manager first and passes it through the builders, which store in it the areas, card templates
 * and panels it works with, while the buttons call back into the manager, the panels or the entry
 * they sit on. Card entries are not made here: the manager only receives templates for them.
 * Creation order matters, because later siblings lie in front of earlier ones.
 */
#include "collection/DeckScreen.h"

#include "collection/CardChangePanel.h"
#include "collection/CardDetailPanel.h"
#include "collection/CardSheet.h"
#include "collection/DeckCardFace.h"
#include "collection/DeckManager.h"
#include "collection/DeckOtherObj.h"
#include "collection/HeaderManager.h"
#include "collection/HeaderView.h"
#include "collection/StackGauge.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/Mask.h"
#include "platform/ScrollRect.h"
#include "platform/World.h"
#include "shell/MenuBar.h"
#include "ui/DeckRow.h"
#include "ui/DetailPopup.h"
#include "ui/Widgets.h"

namespace zt {

namespace {

using namespace ui;

// The collection (and select mode over it) between the deck row and the menu.
constexpr Vec2 kListPos{0, -215};
// Around kListPos this runs from 220 down to -650, below the captions at 258 and the deck row,
// whose lower edge is at 300.
constexpr Vec2 kListSize{1040, 870};

// The deck row is two rows of five, so each card is a target a thumb can hit with a thumb's gap around it.
constexpr Vec2 kDeckCardSize{140, 196};
constexpr int kDeckColumns = 5;
constexpr Vec2 kCollectionCardSize{190, 266};
// This size and the two card sizes above are all 5:7, so the frame and the picture window keep the
// same shape in each place.
constexpr Vec2 kSelectedCardSize{220, 308};

Text& Caption(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 box,
              TextAnchor alignment = TextAnchor::MiddleCenter) {
    return Label(parent, name, text, kSmallSize, pos, box, kTextDim, alignment);
}

// A deck row entry: the face with its gauge, and the slot button that select mode shows over it.
void BuildDeckEntry(GameObject& root) {
    BuildCardFace(root, kDeckCardSize, true);
    // The frame lets taps through, so while the slot button is hidden a deck entry has nothing to
    // tap.
    root.GetComponent<Image>()->SetRaycastTarget(false);
    BuildCardGauge(root, kDeckCardSize);
    auto& obj = root.AddComponent<DeckOtherObj>();
    GameObject& slot = Panel(root, "Button", {0, 0}, {0, 0}, kGold.WithAlpha(0.45f), 14);
    slot.rect().StretchToParent();
    slot.AddComponent<Button>().AddListener([&obj] { obj.SelectCard(); });
    Text& label = Label(slot, "Text", "ここ", 40, {0, 36}, {130, 60}, kText); // above the level and gauge
    label.SetOutline(3, Color{0, 0, 0, 0.9f});
    slot.SetActive(false);
}

// A collection entry: the face, its gauge and the mark of a card standing in the deck; a tap opens its
// detail.
void BuildCollectionEntry(GameObject& root) {
    BuildCardFace(root, kCollectionCardSize, true);
    BuildCardGauge(root, kCollectionCardSize);
    // Centred at (68, 106) on a 190 x 266 card, the 60 wide mark reaches 98 and 136, which is 3
    // past the top right corner on both axes.
    GameObject& flag = Node(root, "EquipFlag", {68, 106}, {60, 60});
    flag.AddComponent<Image>("UI/EquipFlag").SetRaycastTarget(false);
    flag.SetActive(false);
    auto& obj = root.AddComponent<DeckOtherObj>();
    // The button is on the root, so the frame image keeps taking taps here, unlike in the deck
    // row; the picture, plate and flag over it let them pass.
    root.AddComponent<Button>().AddListener([&obj] { obj.OpenPanel(); });
}

void BuildDeckRow(GameObject& screen, DeckManager& dm) {
    GameObject& area = DeckRow(screen, {0, 550}, {1040, 500}, {"デッキ", {-400, 215}, {200, 50}},
                               {"カードを選んで「デッキに入れる」で入れ替え", {110, 215}, {780, 50}},
                               {0, -28}, {1020, 2 * kDeckCardSize.y + kMinTargetGap});
    auto& row = area.AddComponent<GridLayoutGroup>();
    row.SetCellSize(kDeckCardSize);
    row.SetSpacing({kMinTargetGap, kMinTargetGap});
    row.SetColumns(kDeckColumns);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    dm.deckArea = area.ref();
    dm.deckObj = {"DeckCard", BuildDeckEntry};
}

void BuildCollection(GameObject& screen, DeckManager& dm) {
    Label(screen, "CollectionTitle", "所持カード", kBodySize, {-380, 258}, {280, 56}, kGold,
          TextAnchor::MiddleLeft);
    Caption(screen, "CollectionHint", "タップで詳細・レベルアップ", {170, 258}, {680, 56},
            TextAnchor::MiddleRight);
    GameObject& view = Panel(screen, "Collection", kListPos, kListSize, Color{0, 0, 0, 0.22f}, 24);
    view.AddComponent<Mask>();
    // Five columns fill the list exactly: 5 x 190 + 4 x 12 = 998, and 21 on either side gives the
    // 1040 of kListSize. A change to card size, spacing or columns means working out the padding
    // again.
    auto& grid = ScrollingGrid(view, "Content", kCollectionCardSize, {12, 14}, 5, {21, 21, 16, 16});
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    // Points at the scrolling content, not the masked view, so that entries added to it scroll and
    // get clipped.
    dm.otherCardArea = grid.gameObject().ref();
    dm.deckOtherObj = {"CollectionCard", BuildCollectionEntry};
}

// Select mode covers the collection with the chosen card and a way back.
void BuildSelectedArea(GameObject& screen, DeckManager& dm) {
    // Takes the list's position and size and is made after it, so it covers the collection while
    // active. BuildCollection must therefore run first.
    GameObject& area = Panel(screen, "SelectedCardArea", kListPos, kListSize, kPanelLight, 24);
    Label(area, "Title", "デッキに入れるカード", kHeadingSize, {0, 370}, {900, 80}, kGold);
    GameObject& card = area.CreateChild("SelectedCard");
    BuildCardFace(card, kSelectedCardSize, true);
    card.rect().anchoredPosition = {0, 126};
    dm.selectedObj = card.ref();
    Label(area, "Arrow", "▲", 64, {0, -82}, {200, 80}, kGold);
    Text& hint = Label(area, "Hint", "入れ替えるデッキのカードを上の列からタップしてください", kBodySize,
                       {0, -196}, {900, 120}, kText);
    hint.SetLineSpacing(1.1f);
    TextButton(area, "CancelButton", "やめる", {0, -350}, {420, 120}, kPanel, [&dm] { dm.DeckInCancel(); });
    area.SetActive(false);
    dm.selectedCardArea = area.ref();
}

// Returns the clipping window and hands the image out through `out`. ShowCardPicture fits an image
// to its direct parent, so the image must stay straight under the window.
GameObject& BuildPicture(GameObject& parent, Vec2 pos, Vec2 size, Ref<Image>& out) {
    GameObject& window = Panel(parent, "Picture", pos, size, Color{0, 0, 0, 0.3f}, 20);
    window.AddComponent<Mask>();
    GameObject& picture = Node(window, "MonsterImage", {0, 0}, size);
    auto& image = picture.AddComponent<Image>("Monster/0");
    image.SetRaycastTarget(false);
    out = image.RefAs<Image>();
    return window;
}

GameObject& BuildRarityRow(GameObject& parent, Vec2 pos) {
    GameObject& stars = Node(parent, "RarityArea", pos, {600, 50});
    auto& row = stars.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(6);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    return stars;
}

// The fill passed to DetailPopup links the sheet's widgets and the header to the panel; what is
// left to add here is the deck manager and two more buttons. The upper buttons start at -392, just
// under the gold figure, which ends at -365.
void BuildDetailPanel(GameObject& canvas, DeckManager& dm, HeaderManager& header) {
    auto& panel =
        DetailPopup(canvas, "CardDetailPanel", CardSheetFill("必要ゴールド", header.RefAs<HeaderManager>()),
                    {"LevelUpButton", "レベルアップ", {-215, -452}, {400, 120}}, &CardDetailPanel::LevelUp);
    panel.deckManager = dm.RefAs<DeckManager>();
    GameObject& box = *panel.gameObject().Find("Box");
    CardDetailPanel* p = &panel;
    TextButton(box, "DeckInButton", "デッキに入れる", {215, -452}, {400, 120}, kBlue, [p] { p->DeckIn(); });
    TextButton(box, "CloseButton", "閉じる", {0, -600}, {420, 100}, kPanelLight, [p] { p->WindowOff(); });
    dm.cardDetailPanel = panel.RefAs<CardDetailPanel>();
}

// Side 0 is the incoming card on the left, side 1 the outgoing one on the right. The index goes
// straight into the panel's two-element arrays, so no other value is allowed. At 440 wide around
// -235 and 235 the columns leave 30 between them.
void BuildChangeSide(GameObject& box, CardChangePanel& panel, int side) {
    const std::size_t s = std::size_t(side);
    GameObject& column = Panel(box, "Side" + std::to_string(side), {side == 0 ? -235.0f : 235.0f, 60},
                               {440, 1000}, kPanelLight);
    Caption(column, "Caption", side == 0 ? "入れるカード" : "外れるカード", {0, 445}, {400, 50});
    Text& name = Label(column, "CardName", "", 42, {0, 385}, {410, 64}, kText);
    name.SetBestFit(kMinTextSize);
    panel.cardName[s] = name.RefAs<Text>();
    panel.rarityArea[s] = BuildRarityRow(column, {0, 330}).ref();
    BuildPicture(column, {0, 160}, {300, 280}, panel.monsterImage[s]);
    Caption(column, "LevelCaption", "レベル", {-60, -20}, {160, 56});
    panel.levelText[s] = Label(column, "LevelText", "1", 52, {70, -20}, {120, 70}, kGold).RefAs<Text>();
    Text& skill = Label(column, "SkillName", "", 38, {0, -95}, {410, 60}, kGold);
    skill.SetBestFit(kMinTextSize);
    panel.skillNameText[s] = skill.RefAs<Text>();
    Text& detail =
        Label(column, "SkillDetail", "", kMinBodySize, {0, -290}, {400, 320}, kText, TextAnchor::UpperLeft);
    panel.skillDetailText[s] = detail.RefAs<Text>();
}

void BuildChangePanel(GameObject& canvas, DeckManager& dm) {
    GameObject& popup = Popup(canvas, "CardChangePanel", {1000, 1320});
    auto& panel = popup.AddComponent<CardChangePanel>();
    panel.deckManager = dm.RefAs<DeckManager>();
    panel.rarityObj = RarityMark(36);
    GameObject& box = *popup.Find("Box");
    Label(box, "Title", "カードの入れ替え", 56, {0, 600}, {900, 80}, kGold);
    BuildChangeSide(box, panel, 0);
    BuildChangeSide(box, panel, 1);
    // The columns stand 60 above the centre and their pictures 160 above that, so 220 puts the
    // arrow level with the pictures. It is 96 wide in a gap of 30, so it has to come after both
    // columns to lie over their edges.
    GameObject& arrow = Panel(box, "Arrow", {0, 220}, {96, 96}, kAccent, 48);
    Label(arrow, "Text", "⇔", 56, {0, 0}, {96, 96}, kAccentDark);
    CardChangePanel* p = &panel;
    TextButton(
        box, "ChangeButton", "入れ替える", {-215, -560}, {400, 120}, kAccent, [p] { p->CardChange(); },
        kAccentDark);
    TextButton(box, "CancelButton", "やめる", {215, -560}, {400, 120}, kPanelLight, [p] { p->WindowOff(); });
    dm.cardChangePanel = panel.RefAs<CardChangePanel>();
}

} // namespace

void BuildDeckScene(World& world) {
    GameObject& canvas = ScreenCanvas(world);

    GameObject& screen = ScreenLayer(canvas, "DeckManager");
    screen.SetTag("DeckManager");
    auto& dm = screen.AddComponent<DeckManager>();
    BuildDeckRow(screen, dm);
    BuildCollection(screen, dm);
    BuildSelectedArea(screen, dm);

    BuildMenuBar(canvas);
    // The header goes last but one, over the panels' shade, so the gold a level-up spends stays in sight.
    GameObject& panels = ScreenLayer(canvas, "Panels");
    // Created after the still empty panels layer, which puts the header in front, yet before the
    // panels are filled, because the detail panel needs a reference to it.
    HeaderManager& header = BuildHeader(canvas);
    BuildDetailPanel(panels, dm, header);
    BuildChangePanel(panels, dm);
    FitToScreen(canvas);
}

} // namespace zt
