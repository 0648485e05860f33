#include "ui/DetailPopup.h"

#include "platform/Button.h"
#include "ui/BuilderFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt::test {
namespace {

// A detail panel as the builder sees one: its action and the button it keeps for it.
class Panel : public Component {
public:
    Ref<Button> levelUpButton;
    int actions = 0;
    void Act() { ++actions; }
};

// The card's sheet goes into the box before the action button, so the button is drawn over it and found
// after it, as each popup did when it was built by hand; the button runs the panel's action.
using DetailPopupTest = BuilderTest;

TEST_F(DetailPopupTest, ThePanelRunsThePopupAndItsButtonComesAfterTheSheet) {
    GameObject* filledBox = nullptr;
    Panel* filledPanel = nullptr;
    Panel& panel = ui::DetailPopup(
        canvas, "CardDetailPanel",
        [&](GameObject& box, Panel& p) {
            filledBox = &box;
            filledPanel = &p;
            ui::Node(box, "Sheet", {0, 200}, {800, 600});
        },
        {"LevelUpButton", "レベルアップ", {-215, -452}, {400, 120}}, &Panel::Act);

    GameObject* popup = world.FindByPath("Canvas/CardDetailPanel");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(&panel.gameObject(), popup);
    EXPECT_EQ(filledPanel, &panel);
    GameObject* box = popup->Find("Box");
    ASSERT_EQ(filledBox, box);
    std::vector<std::string> names;
    for (const auto& child : box->children()) {
        names.push_back(child->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Sheet", "LevelUpButton"}));
    ASSERT_TRUE(panel.levelUpButton);
    EXPECT_EQ(&panel.levelUpButton->gameObject(), box->Find("LevelUpButton"));

    world.EnsureLayout();
    EXPECT_FLOAT_EQ(box->layout().size.x, ui::kDetailPopupBox.x);
    EXPECT_FLOAT_EQ(box->layout().size.y, ui::kDetailPopupBox.y);
    UiDriver& ui = t.driver();
    EXPECT_EQ(ui.TextOf("Canvas/CardDetailPanel/Box/LevelUpButton/Text"), "レベルアップ");
    ui.Click("Canvas/CardDetailPanel/Box/LevelUpButton");
    EXPECT_EQ(panel.actions, 1);
}

} // namespace
} // namespace zt::test
