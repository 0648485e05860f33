// Any bytes as the player's save file: first read through the store alone (every value through every getter,
// then a save that must read back as it was), then as the profile that the first screen loads over the
// shipped tables.
//
// Bytes after the first kBackupMark go into the backup generation, which the store falls back on when the
// save itself is broken.

#include "FuzzHarness.h"
#include "app/GameFiles.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "data/InitialProfile.h"
#include "platform/DataFolder.h"
#include "platform/SaveStore.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace zt {
namespace {

constexpr std::string_view kBackupMark{"\0BAK", 4};

using fuzz::Check;
using fuzz::kSilent;

// Leaves only the given save (and backup) in the folder.
void Lay(const fuzz::Folder& folder, const std::string& savePath, std::string_view save,
         std::string_view backup, bool withBackup) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::filesystem::remove_all(entry.path());
    }
    std::ofstream(savePath, std::ios::binary) << save;
    if (withBackup) {
        std::ofstream(BackupPathFor(savePath), std::ios::binary) << backup;
    }
}

void ReadThroughStore(const std::string& savePath, Log& log) {
    std::vector<SaveStore::Entry> kept;
    {
        SaveStore store(savePath, log);
        store.SetNowText([] { return std::string("20261222-000000"); });
        // Every value through every reading: what a damaged file can hand the profile.
        for (const auto& [key, value] : store.Entries()) {
            store.GetInt(key, -1);
            store.GetFloat(key, -1.0f);
            store.GetIntList(key, {1, 2, 3});
            Check(store.HasKey(key));
        }
        // An opened store always gets written: a broken file was moved aside, so nothing blocks the save.
        Check(store.Save());
        kept = store.Entries();
    }
    SaveStore again(savePath, log);
    again.HasKey("gold"); // opens the store: Entries alone does not read the file
    Check(again.Entries() == kept);
}

void LoadProfile(const std::string& dataFolder, const std::string& savePath, Log& log) {
    fuzz::GameServices services(log);
    SaveStore store(savePath, log);
    store.SetNowText([] { return std::string("20261222-000000"); });
    {
        World world(services.For(store, dataFolder));
        world.LoadSceneNow("Start");
        world.Tick(1.0f / 60.0f); // the loader, then the profile: load, fit to the table, the day's reset

        GameData* profile = GameData::instanceGD.Get();
        const CardDatabase* cards = CardDatabase::instanceCDB.Get();
        Check(profile != nullptr && cards != nullptr && !cards->cards.empty());
        // Screens index these by card id and take every deck slot for a card.
        const std::size_t n = cards->cards.size();
        Check(profile->cardStack.size() >= n && profile->cardLevel.size() >= n &&
              profile->buyCount.size() >= n);
        Check(!profile->deckID.empty() && profile->deckID.size() <= InitialProfile::Deck().size());
        for (const int id : profile->deckID) {
            Check(id >= 0 && std::size_t(id) < n);
        }
        // Whatever the file said, every value lies where the rules can compute with it.
        Check(profile->cardStack.size() == n && profile->cardLevel.size() == n &&
              profile->buyCount.size() == n);
        const auto within = [](const std::vector<int>& list, int high) {
            return std::all_of(list.begin(), list.end(), [high](int v) { return v >= 0 && v <= high; });
        };
        Check(within(profile->cardStack, GameData::kMaxCount) &&
              within(profile->cardLevel, GameData::kMaxLevel) &&
              within(profile->buyCount, GameData::kMaxBuyCount));
        Check(profile->gold >= 0 && profile->gold <= GameData::kMaxGold);
        Check(profile->updateCount >= 0 && profile->updateCount <= GameData::kMaxCount);
        Check(profile->dailyPlayNum >= 0 && profile->dailyPlayNum <= GameData::kMaxCount);
        Check(profile->clearSeconds >= 0.0f && profile->clearSeconds < 60.0f);
        Check(profile->bestScore >= 0.0f && profile->bestScore <= 4.0f);
        profile->DataSave();

        SaveStore saved(savePath, log);
        Check(saved.GetInt("gold", -1) == profile->gold && saved.GetInt("day", -1) == profile->day);
        Check(saved.GetIntList("deckID", {}) == profile->deckID);
        Check(saved.GetIntList("cardLevel", {}) == profile->cardLevel);
        Check(saved.GetIntList("dailyMissionReceiveID", {-1}) == profile->dailyMissionReceiveID);
    }
}

void Run(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t mark = input.find(kBackupMark);
    const bool withBackup = mark != std::string_view::npos;
    const std::string_view save = input.substr(0, mark);
    const std::string_view backup = withBackup ? input.substr(mark + kBackupMark.size()) : std::string_view();

    Log log;
    log.SetConsoleLevel(kSilent);
    log.KeepLines(false);
    const fuzz::Folder folder;
    const std::string savePath = folder.path() + SaveFileName("DefaultCompany", "Zartuga");

    Lay(folder, savePath, save, backup, withBackup);
    ReadThroughStore(savePath, log);
    Lay(folder, savePath, save, backup, withBackup);
    LoadProfile(folder.path(), savePath, log);
}

} // namespace
} // namespace zt

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::Run(data, size);
    return 0;
}
