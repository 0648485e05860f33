#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

#include <array>

namespace zt {

class SoundManager;

// The paged top screen: one page shown at a time, with a row of dots marking the current one.
class TopManager : public Component {
public:
    static constexpr int kPageCount = 11;

    Ref<SoundManager> soundManager;
    int pageNum = 0;
    std::array<Ref<Text>, kPageCount> dots;
    std::array<Ref<GameObject>, kPageCount> page;

    void Start() override;

    int PageNum() const { return pageNum; }
    // Clamps to 0..10, plays the Select sound and shows the page.
    void PageNum(int value);
    void NextPage();
    void PrevPage();
    void SetPage(int num);
};

} // namespace zt
