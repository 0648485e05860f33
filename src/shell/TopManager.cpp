#include "shell/TopManager.h"

#include "collection/SoundManager.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace zt {

namespace {

// The last page's index; the layout has exactly this many pages after the first.
constexpr int kLastPage = 10;

} // namespace

// The layout shows the first page already, so opening does not turn it.
void TopManager::Start() {
    soundManager = SoundManager::instanceSM;
    pageNum = 0;
}

void TopManager::PageNum(int value) {
    pageNum = std::clamp(value, 0, kLastPage);
    if (!soundManager) {
        soundManager = SoundManager::instanceSM;
    }
    if (soundManager) {
        soundManager->Select();
    }
    SetPage(pageNum);
}

void TopManager::NextPage() {
    PageNum(PageNum() + 1);
}

void TopManager::PrevPage() {
    PageNum(PageNum() - 1);
}

void TopManager::SetPage(int num) {
    for (int i = 0; i < int(dots.size()); ++i) {
        const auto index = std::size_t(i);
        const bool current = i == num;
        if (dots[index]) {
            dots[index]->SetColor(current ? Color::Red() : Color::Black());
        }
        if (page[index]) {
            page[index]->SetActive(current);
        }
    }
}

} // namespace zt
