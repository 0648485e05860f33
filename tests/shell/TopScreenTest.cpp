/*
 * Drives the top screen by clicks and direct calls, then reads back which pages and pager dots
 * show, which sounds played and which scene or command was asked for. The fixture opens the screen
 * afresh for each test, and its helpers scan pages and dots by index, so a page wrongly left on
 * appears as an extra number in the compared list. The last test needs no screen: it runs a table
 * of addresses through the desktop launcher, with a callback recording what would be started.
 */
#include "platform/Log.h"
#include "services/DesktopLauncher.h"
#include "shell/MenuManager.h"
#include "shell/PolicyLink.h"
#include "shell/ShellFixture.h"
#include "shell/TopManager.h"
#include "shell/TopPages.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

class TopScreen : public ::testing::Test {
protected:
    TopScreen() {
        s.OpenTop();
        top = s.world().Find("TopManager")->GetComponent<TopManager>();
        // Sounds played while the screen opened must not count, since the tests expect exact
        // numbers of select sounds.
        s.f.t.audio.ClearHistory();
    }
    std::vector<int> VisiblePages() {
        std::vector<int> shown;
        for (int i = 0; i < TopManager::kPageCount; ++i) {
            if (s.driver().IsVisible("Canvas/Pages/Page" + std::to_string(i))) {
                shown.push_back(i);
            }
        }
        return shown;
    }
    // Besides collecting the red dots, this fails the test for a dot in any colour but red or
    // black, naming its index.
    std::vector<int> RedDots() {
        std::vector<int> red;
        for (int i = 0; i < TopManager::kPageCount; ++i) {
            const Color c = s.driver().ColorOf("Canvas/Pager/Dots/Dot" + std::to_string(i));
            EXPECT_TRUE(c == Color::Red() || c == Color::Black()) << i;
            if (c == Color::Red()) {
                red.push_back(i);
            }
        }
        return red;
    }
    // Counts since the last ClearHistory, so a test that loops has to clear between its rows.
    int SelectSounds() {
        int n = 0;
        for (const auto& p : s.f.t.audio.played()) {
            n += p.clip == "Sound/Select" ? 1 : 0;
        }
        return n;
    }
    ShellFixture s;
    // Points at a component in the world of `s`, so it is of use only while `s` lives.
    TopManager* top = nullptr;
};

TEST_F(TopScreen, OpensOnTheTitlePage) {
    EXPECT_EQ(top->PageNum(), 0);
    EXPECT_EQ(VisiblePages(), std::vector<int>{0});
    EXPECT_EQ(RedDots(), std::vector<int>{0});
    EXPECT_TRUE(s.driver().FindVisibleText("ザルトゥーガ") != nullptr);
    EXPECT_TRUE(s.driver().IsVisible("Canvas/Header"));
}

TEST_F(TopScreen, PageNumClampsPlaysTheSoundAndShowsThePage) {
    struct Row {
        int from;
        const char* action;
        int to;
    };
    // Both ends are covered from both ways in: 25 is held to 10 and -3 to 0, while next on 10 and
    // prev on 0 stay put.
    const Row rows[] = {{0, "write 25", 10}, {5, "write -3", 0}, {10, "next", 10},
                        {0, "prev", 0},      {4, "next", 5},     {4, "prev", 3}};
    for (const Row& row : rows) {
        // Writes the field itself, not through PageNum(int), so the starting page is set without
        // going through the call under test.
        top->pageNum = row.from;
        s.f.t.audio.ClearHistory();
        const std::string action = row.action;
        if (action == "next") {
            s.driver().Click("Canvas/Pager/NextButton");
        } else if (action == "prev") {
            s.driver().Click("Canvas/Pager/PrevButton");
        } else {
            // Skips the six characters of "write ", leaving "25" or "-3" for stoi.
            top->PageNum(std::stoi(action.substr(6)));
        }
        EXPECT_EQ(top->PageNum(), row.to) << row.from << " " << action;
        EXPECT_EQ(VisiblePages(), std::vector<int>{row.to}) << row.from << " " << action;
        // One sound is expected even where the page number does not change, as with next on 10.
        EXPECT_EQ(SelectSounds(), 1) << row.from << " " << action;
    }
}

TEST_F(TopScreen, SetPageMarksOneDotAndShowsOnlyThatPage) {
    top->SetPage(3);
    EXPECT_EQ(RedDots(), std::vector<int>{3});
    EXPECT_EQ(VisiblePages(), std::vector<int>{3});
    EXPECT_EQ(top->PageNum(), 0); // SetPage shows; it does not move the page number
    EXPECT_EQ(SelectSounds(), 0);
}

// Guide pages lay themselves out when first shown; turning back to one must not stack a second copy of its
// text on it.
TEST_F(TopScreen, AGuidePageIsFilledOnceWhenFirstShown) {
    const std::string page = "Canvas/Pages/Page2";
    // The title object must not exist before the first showing, or the check after SetPage would
    // prove nothing.
    EXPECT_EQ(s.driver().Find(page + "/Title"), nullptr);
    top->SetPage(2);
    // The title page takes index 0 on screen but has no guide text, so Page2 matches entry 1 of
    // GuidePages().
    EXPECT_EQ(s.driver().TextOf(page + "/Title"), GuidePages()[1].title);
    const std::size_t children = s.driver().Find(page)->children().size();
    top->SetPage(3);
    top->SetPage(2);
    EXPECT_EQ(s.driver().Find(page)->children().size(), children);
    EXPECT_EQ(s.driver().TextOf("Canvas/Pages/Page3/PageNumber"), "3 / 10");
}

TEST_F(TopScreen, TheMenuSwitchesScenesWithoutSaving) {
    struct Row {
        void (MenuManager::*go)();
        const char* scene;
    };
    const Row rows[] = {
        {&MenuManager::TopScene, "Top"},         {&MenuManager::DeckScene, "Deck"},
        {&MenuManager::DungeonScene, "Dungeon"}, {&MenuManager::PackScene, "Pack"},
        {&MenuManager::AchieveScene, "Mission"}, {&MenuManager::TutorialScene, "TutorialBattle"}};
    MenuManager* menu = s.world().Find("MenuBar")->GetComponent<MenuManager>();
    // All the scenes are registered before the first switch; each is a stub holding one object.
    for (const Row& row : rows) {
        s.f.t.scenes.Register(row.scene, [](World& w) { w.CreateObject("Screen"); });
    }
    const std::string saved = s.f.ReadSave();
    for (const Row& row : rows) {
        (menu->*row.go)();
        // No frame runs in this loop, so the switch is still pending and the menu stays usable for
        // the next row.
        EXPECT_EQ(s.world().pendingSceneName(), row.scene);
    }
    EXPECT_EQ(s.f.ReadSave(), saved);
}

TEST_F(TopScreen, TheStartButtonGoesToDungeonSelect) {
    s.f.t.scenes.Register("Dungeon", [](World& w) { w.CreateObject("Screen"); });
    s.driver().Click("Canvas/Pages/Page0/StartButton");
    // The click only asks for the scene; the frame carries out the change, which is why the active
    // name is checked here and not the pending one.
    s.driver().Frame();
    EXPECT_EQ(s.world().activeSceneName(), "Dungeon");
}

TEST_F(TopScreen, ThePolicyButtonOpensTheAddressAsOneArgument) {
    s.driver().Click("Canvas/Pages/Page0/PolicyButton");
    // An assertion, because the next line indexes the first entry.
    ASSERT_EQ(s.spawned.size(), 1u);
    EXPECT_EQ(s.spawned[0], (std::vector<std::string>{"xdg-open", "https://example.com/privacy"}));
}

TEST(DesktopLauncher, OpensOnlyWebAddressesAndNeverThroughAShell) {
    struct Row {
        const char* url;
        bool opened;
    };
    // The accepted rows show that the scheme may be in capitals and that `?`, `=` and `;` pass
    // through unchanged. The refused ones cover other schemes, a missing host, a leading dash, an
    // empty address, and spaces or control characters.
    const Row rows[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com/a?b=1;c", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/ x", false},
        {"-https://example.com", false},
        {"", false},
        {"https://a.example/\n", false},
        {"https://a.example/\x01", false},
    };
    for (const Row& row : rows) {
        Log log;
        log.SetConsoleLevel(LogLevel::Error);
        std::vector<std::vector<std::string>> spawned;
        DesktopLauncher launcher(log, [&](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            // Reports a successful start each time, so a false from Open comes from the launcher's
            // own check of the address.
            return true;
        });
        const std::string url = row.url;
        EXPECT_EQ(launcher.Open(url), row.opened) << row.url;
        EXPECT_EQ(spawned.size(), row.opened ? 1u : 0u) << row.url;
        if (row.opened) {
            EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", url}));
        } else {
            EXPECT_TRUE(log.Contains("refused")) << row.url;
        }
    }
}

} // namespace
} // namespace zt::test
