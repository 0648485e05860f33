/*
 * Builds the opening screen: a title page, ten guide pages that take turns in the same area, a
 * pager, the menu bar and the header. BuildTopScene makes the process-wide objects first, then the
 * canvas, and gives TopManager a Ref to each page and dot, which it later switches by a shared
 * index. Guide pages start as empty frames; GuidePageScript calls AddGuidePage at the first
 * showing, which picks a type size by measuring the blocks and then stacks them downwards with the
 * same measurements.
 */
#include "shell/TopScreen.h"

#include "collection/HeaderView.h"
#include "data/DungeonRules.h"
#include "dungeon/ResumeOffer.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TextLayout.h"
#include "platform/World.h"
#include "shell/AdmobScript.h"
#include "shell/GoogleServiceManager.h"
#include "shell/GuidePageScript.h"
#include "shell/MenuBar.h"
#include "shell/MenuManager.h"
#include "shell/PolicyLink.h"
#include "shell/ProcessServices.h"
#include "shell/ShellWidgets.h"
#include "shell/TopManager.h"
#include "shell/TopPages.h"
#include "ui/Widgets.h"

#include <algorithm>
#include <string>

namespace zt {

namespace {

// The page area lies between the header (150 at the top) and the menu bar above the banner (300 at the
// bottom).
constexpr float kPageCentreY = 135.0f;
// Centred at 135, a page spans y from -515 to 785; the pager, 110 tall around -590, begins 20
// below it at -535.
constexpr Vec2 kPageSize{1000, 1300};
constexpr float kPagerY = -590.0f;
constexpr float kTextWidth = 880.0f;

GameObject& AddPageFrame(GameObject& pages, int index) {
    GameObject& page =
        AddPanel(pages, "Page" + std::to_string(index), {0, kPageCentreY}, kPageSize, palette::kPanel, 36);
    // Only the title page starts visible. Guide frames are hidden before their GuidePageScript is
    // added, so the filling waits until SetPage shows them.
    page.SetActive(index == 0);
    return page;
}

void AddTitlePage(GameObject& page, MenuManager& menu, PolicyLink& policy) {
    AddPanel(page, "Moon", {0, 380}, {420, 420}, palette::kPanelDeep, 210);
    GameObject& crest = page.CreateChild("Crest");
    crest.rect().anchoredPosition = {0, 380};
    crest.rect().sizeDelta = {380, 380};
    auto& emblem = crest.AddComponent<Image>("UI/AppIcon");
    emblem.SetFit(Image::Fit::PreserveAspect);
    emblem.SetRaycastTarget(false);
    Text& title = AddLabel(page, "Title", "ザルトゥーガ", 120, {0, 100}, {960, 170}, palette::kGold);
    title.SetBold(true);
    title.SetOutline(4, palette::kNight);
    AddLabel(page, "Subtitle", "ハイ＆ローで挑む、カードの迷宮", 44, {0, -20}, {900, 70});
    AddLabel(page, "Lead", "数字の大小を読んでチェインをつなぎ、\nコンボで魔物を打ち倒せ。", 40, {0, -132},
             {900, 140}, palette::kMuted)
        .SetLineSpacing(1.2f);
    AddButton(page, "StartButton", "ダンジョンへ", {0, -285}, {560, 140}, palette::kCrimson,
              [&menu] { menu.DungeonScene(); });
    AddButton(page, "TutorialButton", "チュートリアル", {0, -442}, {460, 110}, palette::kButton,
              [&menu] { menu.TutorialScene(); });
    AddLabel(page, "Hint", "遊び方は「次へ」で読めます", 34, {0, -542}, {700, 56}, palette::kMuted);
    Button& privacy = AddButton(page, "PolicyButton", "プライバシーポリシー", {0, -614}, {420, 72},
                                palette::kPanelDeep, [&policy] { policy.PolicyPage(); });
    privacy.gameObject().GetComponentInChildren<Text>()->SetFontSize(34);
}

void AddChainPicture(GameObject& parent, float y) {
    struct Step {
        const char* number;
        const char* mark;
    };
    // Each mark judges the guess that led to its card, so the first has none: 5 to 9 is a right
    // "high", 9 to 3 a right "low", 3 to Q a right "high", and Q to 4 breaks the chain.
    const Step steps[] = {{"5", ""}, {"9", "ハイ ○"}, {"3", "ロー ○"}, {"Q", "ハイ ○"}, {"4", "ハイ ×"}};
    for (int i = 0; i < 5; ++i) {
        const float x = -340.0f + float(i) * 170.0f;
        const bool miss = i == 4;
        GameObject& card = AddPanel(parent, "Card" + std::to_string(i), {x, y}, {120, 160},
                                    miss ? palette::kCrimson : palette::kParchment, 16);
        AddLabel(card, "Text", steps[i].number, 68, {0, 0}, {120, 110},
                 miss ? palette::kParchment : palette::kNight)
            .SetBold(true);
        AddLabel(parent, "Mark" + std::to_string(i), steps[i].mark, 34, {x, y - 112}, {170, 50},
                 miss ? palette::kCrimson : palette::kGold);
    }
}

void AddStatePicture(GameObject& parent, float y) {
    struct Chip {
        const char* text;
        Color color;
    };
    const Chip chips[] = {{DungeonRules::kPoison, Color::Rgb(112, 60, 150)},
                          {DungeonRules::kParalysis, Color::Rgb(170, 150, 40)},
                          {DungeonRules::kWeakness, Color::Rgb(80, 110, 150)},
                          {DungeonRules::kBleeding, Color::Rgb(160, 40, 50)},
                          {DungeonRules::kDelay, Color::Rgb(60, 130, 110)}};
    const float widths[] = {120, 150, 150, 150, 210};
    // The left edge of the next chip, not its centre: the first chip, 120 wide, is centred at
    // -360, and the second starts at -420 + 120 + 22 = -278.
    float x = -420.0f;
    for (int i = 0; i < 5; ++i) {
        const float w = widths[i];
        GameObject& chip =
            AddPanel(parent, "State" + std::to_string(i), {x + w * 0.5f, y}, {w, 80}, chips[i].color, 40);
        AddLabel(chip, "Text", chips[i].text, 38, {0, 0}, {w, 80}).SetBold(true);
        x += w + 22.0f;
    }
}

constexpr float kPointGap = 22.0f;
constexpr float kTipPadding = 44.0f;
constexpr float kLineSpacing = 1.1f;
// Running text on a phone: never under 14 CSS px.
constexpr float kLargestBody = 44.0f;
constexpr float kSmallestBody = ui::kMinBodySize;
// Counted from the page's centre: the frame ends at -650, which leaves a margin of 40.
constexpr float kPageBottom = -610.0f;

std::string BlockText(const TopPageBlock& block) {
    return block.kind == TopPageBlock::Kind::Tip ? std::string("ヒント: ") + block.text
                                                 : std::string("◆ ") + block.text;
}

// Measuring and drawing both take the width from here; if they differed, the lines could wrap
// elsewhere than measured.
float BlockWidth(const TopPageBlock& block) {
    return block.kind == TopPageBlock::Kind::Tip ? kTextWidth - 20.0f : kTextWidth;
}

// The number of wrapped lines sets the height, and empty text still takes one line. kLineSpacing
// has to be the spacing AddBlock gives its labels.
float TextHeight(const World& world, const std::string& text, float size, float width) {
    const auto lines = WrapText(text, width, [&](std::string_view s) { return world.MeasureText(s, size); });
    return ApproximateLineHeight(size) * kLineSpacing * float(std::max<std::size_t>(1, lines.size()));
}

// Must equal the distance AddBlock moves down, or the fit is judged on a different layout. With 50
// units of text a Tip takes 50 + 44 + 40 = 134 and a Point 50 + 22 = 72.
float BlockHeight(const World& world, const TopPageBlock& block, float size) {
    const float text = TextHeight(world, BlockText(block), size, BlockWidth(block));
    return block.kind == TopPageBlock::Kind::Tip ? text + kTipPadding + 40.0f : text + kPointGap;
}

// The largest type (down to the smallest body text) at which every block fits above the page's bottom edge.
float FittingSize(const World& world, const std::vector<TopPageBlock>& blocks, float top) {
    for (float size = kLargestBody; size > kSmallestBody; size -= 1.0f) {
        float bottom = top;
        for (const TopPageBlock& block : blocks) {
            bottom -= BlockHeight(world, block, size);
        }
        // bottom includes the gap after the last block, so the test is slightly stricter than the
        // visible text needs.
        if (bottom >= kPageBottom) {
            return size;
        }
    }
    // The fallback when no larger size fits; it is returned without being measured.
    return kSmallestBody;
}

// Blocks are stacked from the top of the page; each label is as tall as its wrapped lines.
float AddBlock(GameObject& page, const TopPageBlock& block, int index, float top, float size) {
    const float width = BlockWidth(block);
    const float height = TextHeight(page.world(), BlockText(block), size, width);
    if (block.kind == TopPageBlock::Kind::Point) {
        // index counts tips too: a Point, a Tip and a Point are named Point0, Tip and Point2.
        Text& label = AddLabel(page, "Point" + std::to_string(index), BlockText(block), size,
                               {0, top - height * 0.5f}, {width, height});
        label.SetAlignment(TextAnchor::UpperLeft);
        label.SetLineSpacing(kLineSpacing);
        return top - height - kPointGap;
    }
    // The box keeps 20 units free above and below: with a text height of 50 it is 94 tall, runs
    // from top - 20 to top - 114, and the next block starts at top - 134.
    GameObject& box = AddPanel(page, "Tip", {0, top - 20.0f - (height + kTipPadding) * 0.5f},
                               {kTextWidth + 40.0f, height + kTipPadding}, palette::kPanelDeep, 24);
    Text& label = AddLabel(box, "Text", BlockText(block), size, {0, 0}, {width, height}, palette::kGold);
    label.SetAlignment(TextAnchor::MiddleLeft);
    label.SetLineSpacing(kLineSpacing);
    return top - height - kTipPadding - 40.0f;
}

void AddGuidePage(GameObject& page, const TopPage& content, int number) {
    AddLabel(page, "PageNumber", std::to_string(number) + " / 10", 34, {380, 590}, {160, 56},
             palette::kMuted);
    Text& title = AddLabel(page, "Title", content.title, 64, {0, 520}, {900, 100}, palette::kGold);
    title.SetBold(true);
    AddPanel(page, "Rule", {0, 455}, {860, 4}, palette::kGold, 2);
    // The y where the next item may begin, counted from the page's centre and falling as items are
    // added.
    float top = 400.0f;
    if (content.picture == TopPage::Picture::Chain) {
        AddChainPicture(page, top - 90.0f);
        // The marks under the cards reach down to 173, so the blocks start at 150, clear of them.
        top -= 250.0f;
    } else if (content.picture == TopPage::Picture::States) {
        AddStatePicture(page, top - 50.0f);
        top -= 130.0f;
    }
    const float size = FittingSize(page.world(), content.blocks, top);
    int index = 0;
    for (const TopPageBlock& block : content.blocks) {
        top = AddBlock(page, block, index++, top, size);
    }
}

void AddPager(GameObject& canvas, TopManager& top) {
    GameObject& pager = canvas.CreateChild("Pager");
    pager.rect().anchoredPosition = {0, kPagerY};
    pager.rect().sizeDelta = {1040, 110};
    AddButton(pager, "PrevButton", "前へ", {-405, 0}, {210, 100}, palette::kButton,
              [&top] { top.PrevPage(); });
    AddButton(pager, "NextButton", "次へ", {405, 0}, {210, 100}, palette::kButton,
              [&top] { top.NextPage(); });
    GameObject& dots = AddPanel(pager, "Dots", {0, 0}, {560, 72}, palette::kParchment, 36);
    for (int i = 0; i < TopManager::kPageCount; ++i) {
        // Dot centres run from -235 to 235 in steps of 47, so Dot5 sits at 0. The first dot's red
        // has to be set here, because TopManager::Start does not call SetPage.
        Text& dot = AddLabel(dots, "Dot" + std::to_string(i), "●", 34, {-235.0f + float(i) * 47.0f, 0},
                             {44, 60}, i == 0 ? Color::Red() : Color::Black());
        top.dots[std::size_t(i)] = dot.RefAs<Text>();
    }
}

} // namespace

// Runs at every build of the top scene; a GoogleServiceManager that finds another one registered
// is discarded in its Awake.
void BuildShellServices(World& world) {
    world.CreateObject("AdmobManager").AddComponent<AdmobScript>();
    world.CreateObject("GoogleServiceManager").AddComponent<GoogleServiceManager>();
}

void BuildTopScene(World& world) {
    BuildProcessServices(world);
    BuildShellServices(world);

    GameObject& canvas = world.CreateObject("Canvas");
    canvas.rect().StretchToParent();
    canvas.AddComponent<Image>().SetColor(palette::kNight);
    auto& top = canvas.CreateChild("TopManager").AddComponent<TopManager>();

    GameObject& pages = canvas.CreateChild("Pages");
    pages.rect().StretchToParent();
    MenuManager& menu = BuildMenuBar(canvas);
    auto& policy = pages.AddComponent<PolicyLink>();
    for (int i = 0; i < TopManager::kPageCount; ++i) {
        GameObject& page = AddPageFrame(pages, i);
        top.page[std::size_t(i)] = page.ref();
        if (i == 0) {
            AddTitlePage(page, menu, policy);
        } else {
            // Page 1 shows entry 0, so the list needs at least ten entries. The filler keeps a
            // reference to its entry and runs later, so the list must outlive the pages.
            const TopPage& content = GuidePages()[std::size_t(i - 1)];
            page.AddComponent<GuidePageScript>([&content, i](GameObject& p) { AddGuidePage(p, content, i); });
        }
    }
    AddPager(canvas, top);
    BuildHeader(canvas);
    BuildResumeOffer(canvas, {0, 735});
    ui::FitToScreen(canvas);
}

} // namespace zt
