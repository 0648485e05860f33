#pragma once

#include "platform/PlatformServices.h"

namespace zt {

// The clipboard of runs without a desktop: keeps the last text, which tests read back.
class HeadlessClipboard final : public Clipboard {
public:
    void SetText(const std::string& text) override { text_ = text; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace zt
