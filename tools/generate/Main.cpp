// Paints and composes every generated resource of the game into the build tree: creature pictures, card
// frames, backgrounds, badges, icons and effect sprites as PNG, and the sound effects and music loops as WAV.

#include "generate/Catalogue.h"
#include "generate/Tables.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Zero jobs means that no count was given, and the thread count is then taken from the machine.
struct Options {
    std::string tables;
    std::string out;
    std::string contact;
    std::string only;
    unsigned jobs = 0;
};

// Accepts options in any order, each followed by its value; a repeated option keeps the last one.
// Only the tables and output folders are required.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string n;
        // The value is consumed inside the condition, so the branches are empty. When it is
        // missing, the condition fails, no later name matches, and the final branch rejects the
        // command line.
        if (a == "--tables" && value(o.tables)) {
        } else if (a == "--out" && value(o.out)) {
        } else if (a == "--contact" && value(o.contact)) {
        } else if (a == "--only" && value(o.only)) {
        } else if (a == "--jobs" && value(n)) {
            // Text that is not a number reads as 0 and is raised to 1, as are negative counts.
            o.jobs = unsigned(std::max(1, std::atoi(n.c_str())));
        } else {
            return false;
        }
    }
    return !o.tables.empty() && !o.out.empty();
}

} // namespace

// Exits with 2 for a bad command line and 1 when the tables cannot be loaded or any output failed.
int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        std::fprintf(
            stderr,
            "usage: zartuga_assetgen --tables DIR --out DIR [--contact DIR] [--only PREFIX] [--jobs N]\n");
        return 2;
    }
    std::string error;
    const auto tables = zt::art::LoadTables(opt.tables, error);
    if (!tables) {
        std::fprintf(stderr, "zartuga_assetgen: %s\n", error.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<zt::art::Job> jobs = zt::art::Catalogue(*tables, opt.out);
    if (!opt.only.empty()) {
        // Keeps paths that begin with the prefix, so "Monster/1" also keeps "Monster/10".
        std::erase_if(jobs, [&](const zt::art::Job& j) { return j.path.rfind(opt.only, 0) != 0; });
    }
    // The longest jobs first, so that no core is left with one at the end.
    std::stable_sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.cost > b.cost; });
    // Done before the threads start, because the jobs only write files into folders that already
    // exist.
    for (const auto& j : jobs) {
        std::filesystem::create_directories(std::filesystem::path(opt.out + "/" + j.path).parent_path());
    }

    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex logLock;
    const auto worker = [&] {
        // The atomic increment hands each index to one worker, and a worker that finishes early
        // simply takes the next. The list itself must not change while they run.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            if (!jobs[i].run()) {
                std::lock_guard lock(logLock);
                std::fprintf(stderr, "zartuga_assetgen: failed to write %s\n", jobs[i].path.c_str());
                ++failures;
            }
        }
    };
    // The library may report 0 cores when it cannot tell, hence the lower bound of 1.
    const unsigned threads = opt.jobs != 0 ? opt.jobs : std::max(1u, std::thread::hardware_concurrency());
    {
        // The threads join when the pool goes out of scope, so every file is finished before the
        // sheets read them.
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back(worker);
        }
    }
    // The sheets show the full set of pictures, which a run narrowed by a prefix does not produce.
    if (!opt.contact.empty() && opt.only.empty()) {
        std::filesystem::create_directories(opt.contact);
        if (!zt::art::WriteContactSheets(*tables, opt.out, opt.contact)) {
            std::fprintf(stderr, "zartuga_assetgen: failed to write the contact sheets\n");
            ++failures;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("zartuga_assetgen: %zu resources in %.1f s on %u threads\n", jobs.size(), seconds, threads);
    return failures == 0 ? 0 : 1;
}
