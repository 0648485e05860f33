#pragma once

#include "platform/Component.h"

#include <string>

namespace zt {

// The share button: captures the screen into the data folder and hands the picture to the share sheet with
// the game's hashtag. Each tap runs its own routine.
class ShareController : public Component {
public:
    static constexpr const char* kShareText = "#ザルトゥーガ";
    // What the share sheet gets; a screen may put its own line before the hashtag (the day's challenge).
    std::string shareText = kShareText;

    void Share();
    Routine _Share();
};

} // namespace zt
