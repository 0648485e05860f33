/*
 * Assembles the shop scene and connects its parts; the buying itself is left to ShopManager and
 * ShopDetailPanel. The entries are not made here: the manager receives an area and a prefab whose
 * builder is BuildShopEntry. A tap on an entry runs ShopCardObj::Buy, which passes the card to
 * ShopManager::CardBuy, while the detail panel's buy button calls ShopDetailPanel::CardBuy. The
 * builders fill the manager's references one after another, so listeners read them at the press
 * and not while the scene is being built.
 */
#include "collection/ShopScreen.h"

#include "collection/CardSheet.h"
#include "collection/DeckCardFace.h"
#include "collection/HeaderManager.h"
#include "collection/HeaderView.h"
#include "collection/ShopCardObj.h"
#include "collection/ShopDetailPanel.h"
#include "collection/ShopManager.h"
#include "collection/SoundManager.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/Mask.h"
#include "platform/ScrollRect.h"
#include "platform/World.h"
#include "shell/MenuBar.h"
#include "shell/VideoNotice.h"
#include "ui/DetailPopup.h"
#include "ui/Widgets.h"

namespace zt {

namespace {

using namespace ui;

// Used for the card face and the grid cell alike. Five cells of 190, four gaps of 12 and a padding
// of 21 at each side make 1040, the width of the view, so a new size needs new spacing.
constexpr Vec2 kShopCardSize{190, 266};

// The prefab's builder, run on the root of a new entry. It knows no card yet: the price text stays
// empty until ShopCardObj prices itself on being enabled.
void BuildShopEntry(GameObject& root) {
    BuildCardFace(root, kShopCardSize, false);
    auto& obj = root.AddComponent<ShopCardObj>();
    root.AddComponent<Button>().AddListener([&obj] { obj.Buy(); });
    GameObject& plate = Panel(root, "Price", {0, -108}, {172, 44}, Color::Rgb(14, 12, 22, 225), 22);
    // Lets a tap on the price plate through to the card's button beneath it.
    plate.GetComponent<Image>()->SetRaycastTarget(false);
    Label(plate, "Mark", "G", 32, {-62, 0}, {40, 44}, kGold);
    Text& price = Label(plate, "Text", "", 32, {14, 0}, {120, 44}, kText, TextAnchor::MiddleRight);
    price.SetWrap(false);
    obj.priceValueText = price.RefAs<Text>();
}

void BuildTitle(GameObject& screen, ShopManager& shop) {
    GameObject& panel = Panel(screen, "TitlePanel", {0, 700}, {1040, 200}, kPanel);
    Label(panel, "Title", "ショップ", kHeadingSize, {-380, 58}, {240, 70}, kGold, TextAnchor::MiddleLeft);
    Text& lead =
        Label(panel, "Lead", "カードを1枚ずつ買えます。買うたびに値上がりし、翌日には元の値段に戻ります。",
              kMinBodySize, {-60, -36}, {860, 100}, kTextDim, TextAnchor::UpperLeft);
    lead.SetLineSpacing(1.0f);
    // alertPanel is still empty at this point, as BuildHelp runs later; the listener looks it up
    // through the shop at each press.
    TextButton(panel, "HelpButton", "？", {440, 14}, {90, 80}, kPanelLight, [&shop] {
        if (shop.alertPanel) {
            if (shop.soundManager) {
                shop.soundManager->Select();
            }
            shop.alertPanel->SetActive(true);
        }
    });
    TextButton(screen, "AdButton", "▶ 動画を見て値段をリセット", {0, 545}, {760, 96}, kGreen,
               [&shop] { shop.AddShow(); });
    // Given the same position and size as the button above, so move or resize the two together.
    shop.videoNotice = BuildVideoNotice(screen, {0, 545}, {760, 96}).ref();
}

void BuildShopGrid(GameObject& screen, ShopManager& shop) {
    GameObject& view = Panel(screen, "ShopView", {0, -95}, {1040, 1074}, Color{0, 0, 0, 0.22f}, 24);
    view.AddComponent<Mask>();
    Text& empty =
        Label(view, "EmptyNotice", "買えるカードがありません。\nダンジョンで報酬カードを手に入れよう。",
              kBodySize, {0, 0}, {900, 200}, kTextDim);
    empty.SetLineSpacing(1.2f);
    // Starts hidden; the manager holds the reference to show it when there is nothing to sell.
    empty.gameObject().SetActive(false);
    shop.emptyNotice = empty.gameObject().ref();
    auto& grid = ScrollingGrid(view, "ShopCardArea", kShopCardSize, {12, 14}, 5, {21, 21, 16, 16});
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    shop.shopCardArea = grid.gameObject().ref();
    // Only the name and the builder function are stored here; no card is created yet.
    shop.shopCardObj = {"ShopCard", BuildShopEntry};
}

void BuildHelp(GameObject& canvas, ShopManager& shop) {
    GameObject& popup = Popup(canvas, "AlertPanel", {920, 900});
    GameObject& box = *popup.Find("Box");
    Label(box, "Title", "ショップについて", 56, {0, 360}, {840, 80}, kGold);
    // The first line puts ShopCardObj::PriceUpdate into words, rarity × 100 × (copies bought + 1):
    // a card of rarity 3 costs 300, then 600, then 900. Change the text and the formula together.
    Text& body = Label(box, "Body",
                       "・値段はレア度×100G。同じカードを買うたびに100G×レア度ずつ上がります。\n"
                       "・日付が変わると値段は元に戻ります。\n"
                       "・動画を最後まで見ると、すべての値段がすぐに元に戻ります。\n"
                       "・買ったカードは所持枚数に加わり、レベルアップに使えます。",
                       kMinBodySize, {0, 20}, {820, 520}, kText, TextAnchor::UpperLeft);
    body.SetLineSpacing(1.1f);
    TextButton(box, "CloseButton", "閉じる", {0, -350}, {420, 110}, kPanelLight, [&popup, &shop] {
        if (shop.soundManager) {
            shop.soundManager->Cancel();
        }
        popup.SetActive(false);
    });
    popup.SetActive(false);
    shop.alertPanel = popup.ref();
}

// The panel's type follows from the member function passed as the buy action. Shop and panel each
// get a reference to the other: the shop to open the panel for a card, the panel to reach the shop
// when buying.
void BuildDetail(GameObject& canvas, ShopManager& shop, HeaderManager& header) {
    auto& panel =
        DetailPopup(canvas, "ShopDetailPanel", CardSheetFill("1枚の値段", header.RefAs<HeaderManager>()),
                    {"BuyButton", "1枚買う", {-215, -470}, {400, 130}}, &ShopDetailPanel::CardBuy);
    panel.shopManager = shop.RefAs<ShopManager>();
    ShopDetailPanel* p = &panel;
    // Mirrors the buy button: centres at -215 and 215 with a width of 400 leave 30 between them.
    TextButton(*panel.gameObject().Find("Box"), "CloseButton", "閉じる", {215, -470}, {400, 130}, kPanelLight,
               [p] { p->WindowOff(); });
    shop.detailPanel = panel.RefAs<ShopDetailPanel>();
}

} // namespace

void BuildShopScene(World& world) {
    GameObject& canvas = ScreenCanvas(world);

    GameObject& screen = ScreenLayer(canvas, "ShopManager");
    // ShopCardObj::OnEnable finds the shop by this tag when it has no reference yet.
    screen.SetTag("ShopManager");
    auto& shop = screen.AddComponent<ShopManager>();
    BuildTitle(screen, shop);
    BuildShopGrid(screen, shop);

    BuildMenuBar(canvas);
    // The layer for the popups takes its place among the canvas's children before the header, but
    // is filled after it, because BuildDetail needs the finished HeaderManager. Creating it later
    // would change which of the two lies in front.
    GameObject& panels = ScreenLayer(canvas, "Panels");
    HeaderManager& header = BuildHeader(canvas);
    shop.headerManager = header.RefAs<HeaderManager>();
    BuildHelp(panels, shop);
    BuildDetail(panels, shop, header);
    // Comes last, when the canvas has all of its children.
    FitToScreen(canvas);
}

} // namespace zt
