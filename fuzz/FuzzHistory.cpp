// Any bytes as the run log's file: the first screen loads it (or moves it aside), the record screen shows it
// with every run's detail opened, one more run is logged, and a fresh start reads back what was written.

#include "FuzzHarness.h"
#include "app/GameFiles.h"
#include "platform/DataFolder.h"
#include "platform/SaveStore.h"
#include "record/RecordManager.h"
#include "record/RecordScreen.h"
#include "record/RunLog.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace zt {
namespace {

using fuzz::Check;
using fuzz::kSilent;

struct Seen {
    std::size_t runs = 0;
    int lastNumber = 0;
};

// One launch of the game on the folder: `act` runs with the run log loaded and the record screen open.
template <class Act> void Launch(const std::string& folder, Log& log, Act act) {
    fuzz::GameServices services(log);
    services.scenes.Register("Record", BuildRecordScene);
    SaveStore store(folder + SaveFileName("DefaultCompany", "Zartuga"), log);
    World world(services.For(store, folder));
    world.LoadSceneNow("Start");
    world.Tick(1.0f / 60.0f);
    Check(RunLog::instanceRL.Get() != nullptr);
    world.LoadSceneNow("Record");
    world.Tick(1.0f / 60.0f);
    act(world, *RunLog::instanceRL);
}

void Run(const std::uint8_t* data, std::size_t size) {
    Log log;
    log.SetConsoleLevel(kSilent);
    log.KeepLines(false);
    const fuzz::Folder folder;
    const std::string path = RunLog::PathFor(folder.path() + SaveFileName("DefaultCompany", "Zartuga"));
    std::ofstream(path, std::ios::binary) << std::string_view(reinterpret_cast<const char*>(data), size);

    Seen seen;
    Launch(folder.path(), log, [&](World& world, RunLog& runLog) {
        const RunHistory& h = runLog.history();
        Check(h.runs().size() <= RunHistory::kMaxRuns);
        GameObject* screen = world.FindByPath("Canvas/RecordManager");
        Check(screen != nullptr);
        auto* rm = screen->GetComponent<RecordManager>();
        Check(rm != nullptr);
        for (std::size_t i = 0; i < h.runs().size() && i < 20; ++i) {
            rm->OpenDetail(h.runs()[i].number);
            world.Tick(1.0f / 60.0f);
        }
        rm->ShowList();
        rm->MoreRows();
        world.Tick(1.0f / 60.0f);
        RunRecord run;
        run.reach = 3;
        runLog.Record(run);
        seen = {h.runs().size(), h.lastNumber()};
    });
    Launch(folder.path(), log, [&](World&, RunLog& runLog) {
        Check(runLog.history().runs().size() == seen.runs);
        Check(runLog.history().lastNumber() == seen.lastNumber);
        Check(runLog.history().runs().back().reach == 3);
    });
}

} // namespace
} // namespace zt

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::Run(data, size);
    return 0;
}
