#pragma once

#include <vector>

namespace zt {

// The teaching pages of the top screen (pages 1 to 10; page 0 is the title page).
struct TopPageBlock {
    enum class Kind { Point, Tip };
    Kind kind;
    const char* text;
};

struct TopPage {
    enum class Picture { None, Chain, States };
    const char* title;
    Picture picture;
    std::vector<TopPageBlock> blocks;
};

const std::vector<TopPage>& GuidePages();

} // namespace zt
