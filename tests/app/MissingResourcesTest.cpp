#include "app/GameHost.h"
#include "platform/ScratchFolder.h"
#include "platform/headless/UiDriver.h"
#include "platform/sdl/SdlGame.h"
#include "support/OffscreenGame.h"
#include "support/RunGame.h"
#include "support/TestHost.h"

#include <SDL_image.h>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace zt {
namespace {

namespace fs = std::filesystem;

int LinesWith(const Log& log, std::string_view text) {
    return int(std::count_if(log.Lines().begin(), log.Lines().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// The shipped resources, linked file by file into `target`, without the files named in `left out` (paths
// relative to a resource folder, with their extension).
void LinkResourcesWithout(const fs::path& target, const std::vector<std::string>& leftOut) {
    for (const fs::path& source :
         {fs::path(ZARTUGA_SOURCE_DIR) / "assets", fs::path(ZARTUGA_BUILD_DIR) / "resources"}) {
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path relative = fs::relative(entry.path(), source);
            if (!entry.is_regular_file() ||
                std::find(leftOut.begin(), leftOut.end(), relative.generic_string()) != leftOut.end()) {
                continue;
            }
            fs::create_directories((target / relative).parent_path());
            fs::create_symlink(entry.path(), target / relative);
        }
    }
}

class MissingResources : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    void Start(const std::vector<std::string>& leftOut) {
        LinkResourcesWithout(folder_ / "res", leftOut);
        HostOptions options = test::TestHostOptions(folder_ / "data");
        options.resourcesDir = folder_ / "res";
        options.builtInResources = false;
        ASSERT_EQ(game_.Open(options), "");
        driver_ = std::make_unique<UiDriver>(game_.host->world());
        driver_->LoadScene(game_.host->FirstScene());
    }

    SDL_Color PixelAt(const std::string& shot, Vec2 canvasPoint) const {
        const SurfacePtr loaded(IMG_Load(shot.c_str()));
        const SurfacePtr pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        const int x = int(canvasPoint.x);
        const int y = pixels->h - 1 - int(canvasPoint.y);
        const auto* p = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    ScratchFolder folder_;
    test::OffscreenGame game_;
    std::unique_ptr<UiDriver> driver_;
};

// The top screen's emblem has no picture and the page sound no clip: the screen draws a placeholder where the
// emblem goes, the pager turns in silence, and each missing file is one log line however often it is asked
// for.
TEST_F(MissingResources, APictureAndASoundMissingDrawAPlaceholderAndPlaySilenceLoggedOnce) {
    Start({"UI/AppIcon.png", "Sound/Select.wav"});
    auto& game = dynamic_cast<SdlGame&>(*game_.platform);
    const std::string first = folder_ / "first.png";
    ASSERT_TRUE(game.WriteCanvas(game_.host->world(), first));
    const SDL_Color c = PixelAt(first, UiDriver::CenterOf(driver_->Require("Crest")) + Vec2{60, 0});
    EXPECT_TRUE(c.r > 200 && c.g < 60 && c.b > 200) << int(c.r) << "," << int(c.g) << "," << int(c.b);

    driver_->Click("Canvas/Pager/NextButton");
    driver_->Click("Canvas/Pager/PrevButton");
    driver_->Click("Canvas/Pager/NextButton");
    ASSERT_TRUE(game.WriteCanvas(game_.host->world(), folder_ / "second.png"));
    driver_->Click("Canvas/Pager/PrevButton");
    ASSERT_TRUE(game.WriteCanvas(game_.host->world(), folder_ / "third.png"));

    const Log& log = game_.host->log();
    EXPECT_EQ(LinesWith(log, "UI/AppIcon"), 1);
    EXPECT_EQ(LinesWith(log, "Sound/Select"), 1);
    EXPECT_EQ(LinesWith(log, "missing"), 2);
}

// No usable Japanese font: the shots command stops at start-up with the one clear message and exit code 1,
// whatever stands at the configured path. Never a crash, never a blank picture.
TEST(MissingFont, StartUpStopsWithAClearMessageAndANonZeroExit) {
    const ScratchFolder folder;
    const std::string notAFont = folder.Write("not-a-font.ttf", "these are not the bytes of a font");
    std::vector<std::pair<std::string, std::string>> cases = {
        {"no file", "/nonexistent/font.ttf"},
        {"a file that is no font", notAFont},
    };
    const std::string latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (fs::exists(latinOnly)) {
        cases.emplace_back("a font without Japanese", latinOnly);
    }
    for (const auto& [what, fontPath] : cases) {
        SCOPED_TRACE(what);
        const std::string settings = folder.Write("settings.json", R"({"font_path":")" + fontPath + R"("})");
        const std::string shots = folder / "shots";
        const ExitOf run = RunGame(folder, {"shots", shots, "--scene", "Top", "--settings", settings,
                                            "--data-dir", folder / "data"});
        EXPECT_TRUE(run.exited) << run.errors;
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.errors.find("zartuga: no Japanese font found"), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(fs::path(shots) / "Top.png"));
    }
}

// Tables that do not load (a scale that is no number): every shot pictures the error screen that names the
// cell, and the command says so and stops with the table error's code, instead of preparing screens that have
// no content to show.
TEST(BrokenTables, ShotsShowTheErrorScreen) {
    const ScratchFolder folder;
    const fs::path res = folder / "res";
    fs::create_directories(res / "CSV");
    for (const char* table : {"CardData - data.csv", "SkillData - data.csv", "MonsterData - data.csv"}) {
        fs::copy_file(fs::path(ZARTUGA_SOURCE_DIR) / "assets/CSV" / table, res / "CSV" / table);
    }
    std::string cards = ReadFile(res / "CSV/CardData - data.csv").value_or("");
    cards.replace(cards.find("186.0"), 5, "nan");
    folder.Write("res/CSV/CardData - data.csv", cards);
    const std::string shots = folder / "shots";
    const ExitOf run =
        RunGame(folder, {"shots", shots, "--scene", "Battle-rewarddetail", "--scene", "Deck", "--resources",
                         res, "--data-dir", folder / "data", "--settings", folder / "settings.json"});
    EXPECT_TRUE(run.exited) << run.errors;
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.errors.find("the tables did not load (CardData - data 3行目 5列目"), std::string::npos)
        << run.errors;
    EXPECT_TRUE(fs::exists(fs::path(shots) / "Battle-rewarddetail.png"));
    EXPECT_TRUE(fs::exists(fs::path(shots) / "Deck.png"));

    // A card id that is not its row: check-content names it by the rule the game's loader refused it by.
    cards.replace(cards.find("nan"), 3, "186.0");
    cards.replace(cards.find("\n1,"), 3, "\n500,");
    folder.Write("res/CSV/CardData - data.csv", cards);
    const ExitOf check = RunGame(folder, {"check-content", "--resources", res, "--data-dir", folder / "data2",
                                          "--settings", folder / "settings.json"});
    EXPECT_EQ(check.code, 2);
    EXPECT_NE(check.output.find("problem: refused by the game: CardData - data 3行目 1列目: id 500"),
              std::string::npos)
        << check.output;
}

} // namespace
} // namespace zt
