/*
 * Turns the content tables into a list of jobs, one for each picture or sound, and lays finished
 * pictures out on labelled sheets. Building the list draws nothing: the work sits in closures that
 * hold copies of what they need, so they can run after the list is returned. The sheets are made
 * from the PNG files on disk, not from the jobs, so the jobs must have run first. Both sides take
 * their creatures from the same merged list and build file paths by the same pattern, which has to
 * stay equal in the two places.
 */
#include "generate/Catalogue.h"

#include "art/Bestiary.h"
#include "art/Decor.h"
#include "art/Glyphs.h"
#include "audio/Synth.h"

#include <algorithm>
#include <map>

namespace zt::art {

namespace {

// Merges cards and monsters into one entry per picture. A card takes its element from the monster
// with the same id, and its name and rarity from its own row.
std::vector<CreatureInfo> Creatures(const Tables& t) {
    std::map<int, std::string> elements;
    for (const auto& m : t.monsters) {
        elements[m.id] = m.element;
    }
    std::vector<CreatureInfo> out;
    for (const auto& c : t.cards) {
        const auto it = elements.find(c.id);
        // A card with no matching monster is still listed, with the element that an empty name
        // maps to.
        out.push_back({c.id, c.name, c.rarity, ElementFromName(it == elements.end() ? "" : it->second)});
    }
    // Enemies without a card still need a picture.
    for (const auto& m : t.monsters) {
        // The search covers the entries added by this loop too, so a monster id that appears in
        // two rows is added once, from the first of them.
        if (std::none_of(out.begin(), out.end(), [&](const CreatureInfo& c) { return c.id == m.id; })) {
            out.push_back({m.id, m.name, m.rarity, ElementFromName(m.element)});
        }
    }
    return out;
}

// Reads a PNG into a canvas. A file that cannot be read gives an 8 by 8 canvas instead of an
// error, so one absent picture does not stop the whole sheet.
Canvas Load(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    Canvas c(ok ? cairo_image_surface_get_width(s) : 8, ok ? cairo_image_surface_get_height(s) : 8);
    if (ok) {
        cairo_set_source_surface(c.cr(), s, 0, 0);
        cairo_paint(c.cr());
    }
    // Cairo returns a surface object even when loading failed, so it is released on both paths.
    cairo_surface_destroy(s);
    return c;
}

// A grid of pictures with their labels on a mid-dark backdrop that shows both outlines and glows.
bool Sheet(const std::vector<std::pair<std::string, std::string>>& items, int cell, int columns,
           const std::string& file) {
    // Rounds up so that a part-filled last row gets its space: 33 items in 8 columns give (33 + 7)
    // / 8 = 5 rows.
    const int rows = (int(items.size()) + columns - 1) / columns;
    const int labelH = 30;
    Canvas sheet(columns * cell, rows * (cell + labelH));
    cairo_t* cr = sheet.cr();
    SetColor(cr, Rgba::Hex(0x3a3448));
    cairo_paint(cr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int col = int(i) % columns, row = int(i) / columns;
        // Each row is a cell plus the strip for its label, so the vertical step is larger than the
        // horizontal one.
        const double x = col * cell, y = row * (cell + labelH);
        cairo_rectangle(cr, x + 2, y + 2, cell - 4, cell - 4);
        SetColor(cr, (col + row) % 2 == 0 ? Rgba::Hex(0x4a4458) : Rgba::Hex(0x443e52));
        cairo_fill(cr);
        Canvas pic = Load(items[i].first);
        // Fits the longer side to the cell and centres the other: a 100 by 200 picture in a cell
        // of 160 is scaled by 0.8 to 80 by 160 and starts 40 to the right.
        const double s = double(cell) / std::max(pic.width(), pic.height());
        sheet.Draw(pic, x + (cell - pic.width() * s) / 2, y + (cell - pic.height() * s) / 2, s);
        Lettering l{.height = 18, .weight = 0.16, .tracking = 0.25};
        auto fill = Linear(0, 0, 0, 1, {{0, Rgba::Hex(0xffffff)}, {1, Rgba::Hex(0xffffff)}});
        DrawText(cr, items[i].second, x + cell / 2.0, y + cell + labelH - 6, l, fill.get(),
                 Rgba::Hex(0x000000), 2);
    }
    return sheet.WritePng(file);
}

} // namespace

// The path of a job serves both as its name, which a caller can filter by, and as the place of its
// file below the output folder. Folders are not created here; they must exist before a job runs.
std::vector<Job> Catalogue(const Tables& tables, const std::string& outDir) {
    std::vector<Job> jobs;
    for (const CreatureInfo& info : Creatures(tables)) {
        const std::string path = "Monster/" + std::to_string(info.id);
        // The creature is captured by value because the list it comes from is gone when the job
        // runs. Its cost grows with rarity, so one of rarity 5 counts as 8.
        jobs.push_back({path, 3 + info.rarity, [info, file = outDir + "/" + path + ".png"] {
                            return DrawMonster(info).WritePng(file);
                        }});
    }
    // Wraps a drawing function as a job that writes a PNG. The function is moved into the closure,
    // as this helper and its arguments do not outlive the call.
    const auto picture = [&](const std::string& path, int cost, std::function<Canvas()> draw) {
        jobs.push_back({path, cost, [draw = std::move(draw), file = outDir + "/" + path + ".png"] {
                            return draw().WritePng(file);
                        }});
    };
    for (int r = 1; r <= 5; ++r) {
        picture("CardFrame/" + std::to_string(r), 2, [r] { return DrawCardFrame(r); });
    }
    for (int m = 0; m < 5; ++m) {
        picture("Map/" + std::to_string(m), 40, [m] { return DrawMap(m); });
    }
    for (int e = 0; e < 5; ++e) {
        picture("Element/" + std::to_string(e), 1, [e] { return DrawElementBadge(e); });
        picture("ScoreBand/" + std::to_string(e), 1, [e] { return DrawScoreBand(e); });
    }
    for (int r = 1; r <= 4; ++r) {
        picture("Rating/" + std::to_string(r), 1, [r] { return DrawRating(r); });
    }
    // The same names are listed again for the interface sheet; a name added only here gets a file
    // but no cell there.
    for (const char* name :
         {"Star", "GuessSuccess", "GuessFailure", "NewRecord", "New", "EquipFlag", "Attack", "Guard", "Heal",
          "Countdown", "Panel", "Button", "AppIcon", "KindAttack", "KindBuff", "KindDebuff"}) {
        picture(std::string("UI/") + name, name == std::string("AppIcon") ? 8 : 1,
                [n = std::string(name)] { return DrawInterface(n); });
    }
    // Not read by the game: the browser build's home-screen icons, at the sizes phones ask a web app for.
    for (const int size : {192, 512}) {
        picture("AppIcon/" + std::to_string(size), 8, [size] { return DrawAppIcon(size); });
    }
    for (int e = 0; e < 32; ++e) {
        picture("Effects/" + std::to_string(e), 3, [e] { return DrawEffect(e); });
    }
    picture("Effects/EnemyAttack", 2, [] { return DrawEnemyAttack(); });
    for (const char* name : {"Dead", "Warning", "Update", "Select", "Equip", "Cancel", "Cash", "SoulGet",
                             "Clear", "GameOver", "NextMap", "Gain", "Alert", "LastAlert"}) {
        const std::string path = std::string("Sound/") + name;
        jobs.push_back({path, 2, [n = std::string(name), file = outDir + "/" + path + ".wav"] {
                            return audio::WriteWav(file, audio::MakeSound(n));
                        }});
    }
    for (const char* name : {"Menu", "0", "1", "2", "3", "4"}) {
        const std::string path = std::string("Music/") + name;
        jobs.push_back({path, 60, [n = std::string(name), file = outDir + "/" + path + ".wav"] {
                            const auto samples = audio::MakeMusic(n);
                            // An empty result counts as a failure and leaves the file unwritten.
                            return !samples.empty() && audio::WriteWav(file, samples);
                        }});
    }
    return jobs;
}

// Makes three sheets, for monsters, effects and interface parts, and returns true only if all were
// written. A picture that failed to load does not change the result.
bool WriteContactSheets(const Tables& tables, const std::string& outDir, const std::string& contactDir) {
    std::vector<std::pair<std::string, std::string>> monsters;
    for (const CreatureInfo& info : Creatures(tables)) {
        monsters.push_back(
            {outDir + "/Monster/" + std::to_string(info.id) + ".png", std::to_string(info.id)});
    }
    // Compares the labels as numbers, since as text 10 would come before 2. Every label here is
    // made from an integer, so the conversion cannot fail.
    std::sort(monsters.begin(), monsters.end(),
              [](const auto& a, const auto& b) { return std::stoi(a.second) < std::stoi(b.second); });
    bool ok = Sheet(monsters, 200, 9, contactDir + "/monsters.png");
    std::vector<std::pair<std::string, std::string>> effects;
    for (int i = 0; i < 32; ++i) {
        effects.push_back({outDir + "/Effects/" + std::to_string(i) + ".png", std::to_string(i)});
    }
    effects.push_back({outDir + "/Effects/EnemyAttack.png", "ENEMY"});
    // The call stands before the && so that this sheet is still drawn when an earlier one failed.
    ok = Sheet(effects, 160, 8, contactDir + "/effects.png") && ok;
    std::vector<std::pair<std::string, std::string>> marks;
    for (int r = 1; r <= 5; ++r) {
        marks.push_back(
            {outDir + "/CardFrame/" + std::to_string(r) + ".png", "CardFrame/" + std::to_string(r)});
    }
    for (int i = 0; i < 5; ++i) {
        marks.push_back({outDir + "/Element/" + std::to_string(i) + ".png", "Element/" + std::to_string(i)});
    }
    for (int i = 0; i < 5; ++i) {
        marks.push_back(
            {outDir + "/ScoreBand/" + std::to_string(i) + ".png", "ScoreBand/" + std::to_string(i)});
    }
    for (int i = 1; i <= 4; ++i) {
        marks.push_back({outDir + "/Rating/" + std::to_string(i) + ".png", "Rating/" + std::to_string(i)});
    }
    for (const char* n :
         {"Star", "GuessSuccess", "GuessFailure", "NewRecord", "New", "EquipFlag", "Attack", "Guard", "Heal",
          "Countdown", "Panel", "Button", "AppIcon", "KindAttack", "KindBuff", "KindDebuff"}) {
        marks.push_back({outDir + "/UI/" + n + ".png", std::string("UI/") + n});
    }
    ok = Sheet(marks, 220, 8, contactDir + "/interface.png") && ok;
    return ok;
}

} // namespace zt::art
