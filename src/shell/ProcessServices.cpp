/*
 * Creates the process-wide objects one after another, one component to an object except for the
 * two sound objects, and ends with the save notice. The order of the calls is the order of
 * creation, so moving a line changes which object exists first.
 */
#include "shell/ProcessServices.h"

#include "collection/MusicManager.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "data/CsvReader.h"
#include "data/GameData.h"
#include "data/MonsterDatabase.h"
#include "data/SkillDatabase.h"
#include "platform/AudioSource.h"
#include "platform/World.h"
#include "record/RunLog.h"
#include "shell/SaveNotice.h"

namespace zt {

void BuildProcessServices(World& world) {
    world.CreateObject("CardDatabase").AddComponent<CardDatabase>();
    world.CreateObject("SkillDatabase").AddComponent<SkillDatabase>();
    world.CreateObject("MonsterDatabase").AddComponent<MonsterDatabase>();
    world.CreateObject("CsvReader").AddComponent<CsvReader>();
    world.CreateObject("GameData").AddComponent<GameData>();
    world.CreateObject("RunLog").AddComponent<RunLog>();
    GameObject& sound = world.CreateObject("SoundManager");
    // The AudioSource goes on before its manager, so it is already on the object when the manager
    // is added.
    sound.AddComponent<AudioSource>(false);
    sound.AddComponent<SoundManager>();
    GameObject& music = world.CreateObject("MusicManager");
    music.AddComponent<AudioSource>(true);
    music.AddComponent<MusicManager>();
    BuildSaveNotice(world);
}

} // namespace zt
