#include "platform/DataFolder.h"
#include "platform/ScratchFolder.h"
#include "support/RunGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace zt {
namespace {

namespace fs = std::filesystem;

// Every file below the folder, by its path inside it, with its bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? ReadFile(entry.path().string()).value_or("unreadable") : "not a file";
    }
    return files;
}

// Picturing a player's folder plays the game (purchases, clears, the pictures' own runs), so it pictures a
// copy: the folder a real career wrote, and a settings file named apart, come out byte for byte as they were.
TEST(Shots, PictureAPlayersFolderWithoutWritingIt) {
    const ScratchFolder folder;
    const std::string data = folder / "data";
    const ExitOf career = RunGame(folder, {"autoplay", "--career", "3", "--seed", "13", "--data-dir", data});
    ASSERT_EQ(career.code, 0) << career.output << career.errors;
    // A value out of range, which a start-up on the file itself would write back corrected.
    const std::string settings = folder.Write("own-settings.json", R"({"music_volume": 7})");
    const auto before = FilesIn(data);
    ASSERT_TRUE(before.contains("DefaultCompany.Zartuga.history.json"));
    ASSERT_TRUE(before.contains("DefaultCompany.Zartuga.savedata.json.bak"));

    const std::string pictures = folder / "pictures";
    const ExitOf shots = RunGame(folder, {"shots", pictures, "--data-dir", data, "--settings", settings});
    EXPECT_EQ(shots.code, 0) << shots.output << shots.errors;
    EXPECT_TRUE(fs::is_regular_file(pictures + "/Record.png"));
    EXPECT_TRUE(fs::is_regular_file(pictures + "/Pack.png"));
    EXPECT_EQ(FilesIn(data), before);
    EXPECT_EQ(ReadFile(settings), R"({"music_volume": 7})");
}

} // namespace
} // namespace zt
