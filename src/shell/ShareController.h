#pragma once

#include "platform/Component.h"

namespace zt {

// The share button: captures the screen into the data folder and hands the picture to the share sheet with
// the game's hashtag. Each tap runs its own routine.
class ShareController : public Component {
public:
    static constexpr const char* kShareText = "#ザルトゥーガ";

    void Share();
    Routine _Share();
};

} // namespace zt
