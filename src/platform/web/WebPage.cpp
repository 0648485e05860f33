#include "platform/web/WebPage.h"

#include "platform/Log.h"
#include "platform/World.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <string_view>

namespace zt {

namespace {

// JavaScript bodies: clang-format would split their operators.
// clang-format off

// The page script (web storage) writes changed files to IndexedDB; this asks for it now instead of after
// its usual short delay.
EM_JS(void, FlushPageStorage, (), {
    if (Module.zartugaStorage) {
        Module.zartugaStorage.flush();
    }
});

EM_JS(int, PageStorageFailing, (), {
    return Module.zartugaStorage && Module.zartugaStorage.state.failing ? 1 : 0;
});

EM_JS(int, OpenInNewTab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return opened !== null ? 1 : 0;
});

EM_JS(void, SetPageFullscreen, (int on), {
    const page = document.documentElement;
    if (on && !document.fullscreenElement && page.requestFullscreen) {
        page.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    } else if (!on && document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
    }
});

// clang-format on

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsWebLink(std::string_view url) {
    for (const char c : url) {
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7F') {
            return false;
        }
    }
    const std::string_view rest = StartsWith(url, "https://")  ? url.substr(8)
                                  : StartsWith(url, "http://") ? url.substr(7)
                                                               : std::string_view();
    return !rest.empty() && rest.front() != '/';
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* page) {
    if (event->hidden) {
        static_cast<WebPage*>(page)->Hidden();
    }
    return EM_FALSE;
}

} // namespace

WebPage::WebPage(Log& log) : log_(log) {}

WebPage::~WebPage() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void WebPage::Listen(World& world) {
    world_ = &world;
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &OnVisibilityChange);
}

void WebPage::Hidden() {
    // Called from the browser's event, between frames: the world is not in the middle of anything.
    if (world_ != nullptr) {
        world_->ApplicationPause();
    }
    FlushPageStorage();
}

bool WebPage::CopyFailing() const {
    return PageStorageFailing() != 0;
}

void WebPage::SetFullscreen(bool on) {
    SetPageFullscreen(on ? 1 : 0);
}

bool WebPage::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        log_.Warning("only http and https links open: " + url);
        return false;
    }
    return OpenInNewTab(url.c_str()) != 0;
}

} // namespace zt
