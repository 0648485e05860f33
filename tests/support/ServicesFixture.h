/*
 * Opens a small start scene that holds just the process services, with CSV tables and a save file
 * the test writes itself. The usual order is to write tables or a save, call Open, then use
 * profile() or cards(). Both accessors go through static instances that exist once the start scene
 * has been built.
 */
#pragma once

#include "data/CardDatabase.h"
#include "data/CsvReader.h"
#include "data/GameData.h"
#include "data/MonsterDatabase.h"
#include "data/SkillDatabase.h"
#include "shell/ProcessServices.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>

namespace zt::test {

// A first screen with only the process services, over tables written into a private resource folder.
class ServicesFixture {
public:
    explicit ServicesFixture(LocalDate date = {2026, 12, 22}) : t(date) {
        resourceFolder = t.folder + "res/";
        std::filesystem::create_directories(resourceFolder + "CSV");
        t.resources.AddFolder(resourceFolder);
        t.scenes.Register("Start", [](World& w) { BuildProcessServices(w); });
        // A second scene without services of its own, for tests that change screens.
        t.scenes.Register("Other", [](World& w) { w.CreateObject("Screen"); });
    }

    void WriteTable(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the next read.
        std::ofstream(resourceFolder + "CSV/" + name + ".csv", std::ios::binary) << text;
    }
    // A small valid set of tables: ten cards (the first three named), two skills, two monsters.
    void WriteSmallTables() {
        // The skillID column uses 0 and 1, the two rows of the skill table below. The loop adds
        // ids 3 to 9 to reach ten cards.
        std::string cards =
            "id,name,rarity,skillID,scaleX,scaleY,num\n"
            "0,スライム,1,0,180,180,2\n1,ゴブリン,1,1,180.5,190,3\n2,オオカミ,2,0,170,170,4\n";
        for (int id = 3; id < 10; ++id) {
            cards += std::to_string(id) + ",カード" + std::to_string(id) + ",1,0,180,180,5\n";
        }
        WriteTable("CardData - data", cards);
        WriteTable("SkillData - data",
                   "skillID,skillName,skillCode,skillType,skillValue,specialEffect,effectRatio,"
                   "effectID,skillDetail\n"
                   "0,斬撃,Slash,attack,20,none,0,0,{0}ダメージ\n1,回復,Heal,buff,30,none,0,9,HPを{0}回復\n");
        WriteTable("MonsterData - data", "id,name,rarity,maxHP,attack,guard,heal,actionTurn,element\n"
                                         "0,スライム,1,100,20,5,10,2,水\n1,ゴブリン,1,120,25,0,0,1,\n");
    }
    void WriteSave(const std::string& bytes) {
        std::ofstream(t.folder + "save.json", std::ios::binary) << bytes;
    }
    std::string ReadSave() const {
        std::ifstream in(t.folder + "save.json", std::ios::binary);
        // A missing file reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    World& Open() {
        World& w = t.world();
        w.LoadSceneNow("Start");
        // Loading only builds the scene; this tick runs the loader, so tables must be written
        // before it.
        w.Tick(0.016f); // starts: the loader, then the profile
        return w;
    }

    GameData& profile() { return *GameData::instanceGD; }
    CardDatabase& cards() { return *CardDatabase::instanceCDB; }

    TestWorld t;
    std::string resourceFolder;
};

} // namespace zt::test
