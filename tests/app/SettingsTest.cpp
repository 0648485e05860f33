/*
 * Checks how the settings file is created, read, repaired and saved. A missing file is written
 * with the defaults; a file with bad or missing values is loaded with defaults in their place and
 * rewritten; a file that is not recognised as the game's stays untouched and is reported as not
 * writable. The tests compare the loaded settings, the file on disk and the log lines, since a
 * repair has to show in all three.
 */
#include "app/Settings.h"

#include "../platform/ScratchFolder.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace zt {
namespace {

using Json = nlohmann::json;

// GoogleTest builds a new fixture for each test, so each starts with its own folder and log.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { log.SetConsoleLevel(LogLevel::Error); }

    // Parses the file anew on each call, so a check after a save sees what is on disk now.
    Json FileJson() const { return Json::parse(ReadFile(path).value_or("")); }

    ScratchFolder folder;
    Log log;
    // Built from `folder`, so it must stay declared after it: members are initialised in
    // declaration order.
    const std::string path = folder / "settings.json";
};

TEST_F(SettingsTest, FirstRunWritesTheDefaults) {
    // The two folders in this path do not exist yet, so loading has to create them as well as the
    // file.
    const std::string nested = folder / "DefaultCompany/Zartuga/settings.json";
    EXPECT_EQ(Settings::LoadOrCreate(nested, log), Settings::Defaults());

    const Json written = Json::parse(ReadFile(nested).value_or(""));
    // Starts as true so that the check below proves FromJson cleared it: the written defaults read
    // back with nothing to correct.
    bool changed = true;
    EXPECT_EQ(Settings::FromJson(written, log, &changed), Settings::Defaults());
    EXPECT_FALSE(changed);
    // The setting is a float, and 0.6f widened to a double gives the long figure, so the value
    // must be written in its short decimal form.
    EXPECT_EQ(written["music_volume"], 0.6); // not 0.6000000238418579
    EXPECT_EQ(written["seed"], nullptr);
}

TEST_F(SettingsTest, BadValueIsLoggedAndReplacedByItsDefault) {
    // Numbers sit just past their limits where there is one: width 179 against the accepted 180,
    // height 8193 against 8192. Other rows have the wrong type, such as a quoted number or 1 for a
    // boolean.
    const std::vector<std::pair<std::string, Json>> cases = {
        {"music_volume", 1.5},
        {"effects_volume", -0.1},
        {"ad_fill_rate", "0.5"},
        {"window_width", 179},
        {"window_height", 8193},
        {"window_height", 1e12},
        {"battle_speed", 3},
        {"fullscreen", "yes"},
        {"network_reachable", 1},
        {"seed", -1},
        {"seed", "42"},
        {"privacy_policy_url", "javascript:alert(1)"},
        {"privacy_policy_url", "file:///etc/passwd"},
        {"privacy_policy_url", "https://"},
        {"privacy_policy_url", "https://example.com/a b"},
        {"company_name", ""},
        {"product_name", "  "},
        {"android_banner", 5},
        {"player_name", nullptr},
        {"leaderboard_url", "file:///etc/passwd"},
        {"leaderboard_url", "127.0.0.1:8080"},
        {"leaderboard_url", "http://board.example.org"}, // the account's secret in the clear
        {"leaderboard_url", "http://127.0.0.1.example.org/"},
        {"leaderboard_url", 8080},
    };
    const Json defaults = Settings::Defaults().ToJson();
    for (const auto& [key, bad] : cases) {
        SCOPED_TRACE(key + " = " + bad.dump());
        // Only one key is spoiled per round, so the log line and the repair can be tied to that
        // key.
        Json file = defaults;
        file[key] = bad;
        folder.Write("settings.json", file.dump());
        const std::size_t linesBefore = log.Lines().size();

        EXPECT_EQ(Settings::LoadOrCreate(path, log), Settings::Defaults());
        // Must stop the test on failure, because the next line indexes the first new log entry.
        ASSERT_GT(log.Lines().size(), linesBefore);
        EXPECT_NE(log.Lines()[linesBefore].find(key), std::string::npos);
        EXPECT_EQ(FileJson(), defaults);
    }
}

TEST_F(SettingsTest, GoodValuesAndUnknownKeysLeaveTheFileAlone) {
    Json file = Settings::Defaults().ToJson();
    // Whole numbers are accepted for the volumes, and 0 and 1 are both inside the range.
    file["music_volume"] = 0;
    file["effects_volume"] = 1;
    file["window_width"] = 180;
    file["window_height"] = 8192;
    file["battle_speed"] = 4;
    file["fullscreen"] = true;
    // The largest 64-bit unsigned value: a detour through a double would not bring it back
    // exactly.
    file["seed"] = 18446744073709551615u;
    file["privacy_policy_url"] = "HTTP://example.org/p";
    file["company_name"] = "ザルトゥガ工房";
    // Plain http is accepted for this loopback address, though the cases above refuse it for other
    // hosts.
    file["leaderboard_url"] = "http://127.0.0.1:8080/";
    file["future_option"] = {{"x", 1}};
    // Standard JSON has no comments, so the loader has to tolerate the hand-written line as well
    // as the byte order mark.
    const std::string text = "\xEF\xBB\xBF// edited by hand\n" + file.dump(2);
    folder.Write("settings.json", text);

    const Settings loaded = Settings::LoadOrCreate(path, log);
    EXPECT_EQ(loaded.music_volume, 0.0f);
    EXPECT_EQ(loaded.effects_volume, 1.0f);
    EXPECT_EQ(loaded.window_width, 180);
    EXPECT_EQ(loaded.window_height, 8192);
    EXPECT_EQ(loaded.battle_speed, 4);
    EXPECT_TRUE(loaded.fullscreen);
    EXPECT_EQ(loaded.seed, 18446744073709551615u);
    EXPECT_EQ(loaded.privacy_policy_url, "HTTP://example.org/p");
    EXPECT_EQ(loaded.company_name, "ザルトゥガ工房");
    EXPECT_EQ(loaded.leaderboard_url, "http://127.0.0.1:8080/");
    // Compares bytes rather than parsed values, since a rewrite from parsed JSON would lose the
    // comment line.
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsTest, MissingKeyIsFilledInWithItsDefault) {
    Json file = Settings::Defaults().ToJson();
    file.erase("battle_speed");
    file["window_width"] = 720;
    folder.Write("settings.json", file.dump());

    const Settings loaded = Settings::LoadOrCreate(path, log);
    EXPECT_EQ(loaded.window_width, 720);
    // The missing key is added to the file too, while the player's 720 stays.
    EXPECT_EQ(FileJson()["battle_speed"], 1);
    EXPECT_EQ(FileJson()["window_width"], 720);
}

// Nothing the game cannot read as its own settings is moved, rewritten or even opened for writing: not JSON,
// JSON that is no object, another program's settings.json, a folder, a FIFO (which would block a reader). The
// game runs on the defaults with one line saying why, and never saves over the path.
TEST_F(SettingsTest, AFileThatIsNotTheGamesIsLeftAloneAndTheGameRunsOnDefaults) {
    // A valid JSON object, but with none of the game's keys, so being an object is not enough to
    // be taken for its settings.
    const std::string others = R"({"theme": "dark", "editor": {"font": 12}})";
    // The last literal is split because the E of ELF is a hex digit and would otherwise be read as
    // part of the escape.
    for (const std::string& text : {std::string("{ \"music_volume\": 0.5,"), std::string("[1, 2]"), others,
                                    std::string("\x7F"
                                                "ELF binary bytes")}) {
        SCOPED_TRACE(text);
        folder.Write("settings.json", text);
        const std::size_t linesBefore = log.Lines().size();
        bool writable = true;
        EXPECT_EQ(Settings::LoadOrCreate(path, log, &writable), Settings::Defaults());
        EXPECT_FALSE(writable);
        EXPECT_EQ(ReadFile(path), text);
        EXPECT_EQ(log.Lines().size(), linesBefore + 1);
        EXPECT_NE(log.Lines().back().find(path), std::string::npos);
    }
    // The path must be free first, as mkfifo fails on an existing name.
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    bool writable = true;
    EXPECT_EQ(Settings::LoadOrCreate(path, log, &writable), Settings::Defaults()); // at once
    EXPECT_FALSE(writable);
    EXPECT_EQ(KindOf(path), PathKind::Other);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_EQ(Settings::LoadOrCreate(path, log, &writable), Settings::Defaults());
    EXPECT_FALSE(writable);
    EXPECT_EQ(KindOf(path), PathKind::Folder);
    // The one entry is the folder just made at `path`, so no backup or temporary file was left
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// Keys the game does not know survive a rewrite, whether the game wrote the file or the player did.
TEST_F(SettingsTest, ARewriteKeepsTheKeysTheGameDoesNotKnow) {
    // The volume of 7 is out of range, which forces the rewrite that the unknown keys have to
    // survive.
    folder.Write("settings.json", R"({"music_volume": 7, "future_option": {"x": 1}, "note": "mine"})");
    bool writable = false;
    const Settings loaded = Settings::LoadOrCreate(path, log, &writable);
    EXPECT_TRUE(writable);
    EXPECT_EQ(loaded.music_volume, Settings::Defaults().music_volume);
    const Json written = FileJson();
    EXPECT_EQ(written["future_option"], (Json{{"x", 1}}));
    EXPECT_EQ(written["note"], "mine");
    EXPECT_EQ(written["battle_speed"], 1);
    // Only a known setting changes in the copy, so finding the note after the save shows that
    // saving keeps unknown keys as well.
    Settings changed = loaded;
    changed.battle_speed = 4;
    ASSERT_TRUE(changed.Save(path, log));
    EXPECT_EQ(FileJson()["note"], "mine");
    EXPECT_EQ(FileJson()["battle_speed"], 4);
}

} // namespace
} // namespace zt
