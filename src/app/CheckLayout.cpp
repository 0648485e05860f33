/*
 * Walks the shot plans on one booted world, audits the layout in each state and prints each
 * different finding once, under the first state that showed it. The tables must have loaded before
 * the walk starts. A state that can't be prepared is counted and skipped, and it still makes the
 * result 1.
 */
#include "app/CheckLayout.h"

#include "app/GameHost.h"
#include "app/RefusedTables.h"
#include "app/ShotPlans.h"
#include "platform/World.h"
#include "platform/headless/LayoutAudit.h"
#include "platform/headless/UiDriver.h"

#include <algorithm>

namespace zt {

int CheckLayout(GameHost& host, std::ostream& out, std::ostream& err) {
    World& world = host.Boot();
    UiDriver driver(world);
    driver.LoadScene(host.FirstScene());
    if (ReportRefusedTables(err)) {
        return kTablesRefused; // nothing but the error screen to look at
    }
    const ScreenShape& screen = world.screen();
    out << "screen " << screen.size.x << " x " << screen.size.y << "\n";
    std::vector<LayoutFinding> seen;
    int states = 0;
    int failed = 0;
    for (const ShotPlan& plan : ShotPlansNamed(host, {})) {
        if (!PrepareShot(world, driver, plan)) {
            ++failed;
            continue;
        }
        ++states;
        for (const LayoutFinding& f : AuditLayout(world)) {
            // A panel's text under the floor is one fault, however many states show it.
            if (std::find(seen.begin(), seen.end(), f) == seen.end()) {
                out << plan.name << ": " << f.path << ": " << f.problem << "\n";
                seen.push_back(f);
            }
        }
    }
    out << states << " states, " << seen.size() << " under the floors";
    if (failed > 0) {
        out << ", " << failed << " states could not be shown";
    }
    out << "\n";
    return seen.empty() && failed == 0 ? 0 : 1;
}

} // namespace zt
