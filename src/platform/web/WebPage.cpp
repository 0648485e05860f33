#include "platform/web/WebPage.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/sdl/SdlInput.h"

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

// The page's stream of files (stream.js): whether a scene's files have all come; a resource asked for too
// early, fetched next.
EM_JS(int, StreamReady, (const char* scene), {
    return !Module.zartugaStream || Module.zartugaStream.ready(UTF8ToString(scene)) ? 1 : 0;
});

EM_JS(void, StreamMissed, (const char* path), {
    if (Module.zartugaStream) {
        Module.zartugaStream.missed(UTF8ToString(path));
    }
});

EM_JS(void, StreamStart, (), {
    if (Module.zartugaStream) {
        Module.zartugaStream.start();
    }
});

EM_JS(void, StreamPump, (), {
    if (Module.zartugaStream) {
        Module.zartugaStream.pump();
    }
});

// The shell's history entry: each press of the browser's back button since the last call.
EM_JS(int, TakeBackPresses, (), {
    const back = Module.zartugaBack;
    if (!back) {
        return 0;
    }
    const presses = back.presses;
    back.presses = 0;
    return presses;
});

EM_JS(void, KeepBackInPage, (), {
    Module.zartugaBack.rearm();
});

EM_JS(void, LeavePage, (), {
    Module.zartugaBack.leave();
});

EM_JS(void, ShowWaitMark, (int on), {
    if (Module.zartugaWait) {
        Module.zartugaWait(on !== 0, Module.zartugaStream ? Module.zartugaStream.progress() : 1);
    }
});

// The moment the first screen is drawn and takes taps, for the page's measurements (the browser test's).
EM_JS(void, MarkFirstFrame, (), {
    Module.zartugaFirstFrameMs = performance.now();
    if (Module.zartugaFirstFrame) {
        Module.zartugaFirstFrame();
    }
    if (performance.mark) {
        performance.mark("zartuga-first-frame");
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
    firstScene_ = world.activeSceneName();
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &OnVisibilityChange);
}

void WebPage::Stream(Resources& resources) {
    resources.SetArrivals({[](const std::string& scene) { return StreamReady(scene.c_str()) != 0; },
                           [](const std::string& path) { StreamMissed(path.c_str()); }});
}

void WebPage::Back(World& world) {
    for (int presses = TakeBackPresses(); presses > 0; --presses) {
        if (SendToFrontmost(world, "Back")) {
            KeepBackInPage();
        } else if (world.activeSceneName() != firstScene_) {
            // A screen of the menu with nothing open to close: back to the first screen, as its button does.
            world.LoadScene(firstScene_);
            KeepBackInPage();
        } else {
            LeavePage();
            return;
        }
    }
}

void WebPage::Waiting(bool waiting) {
    // The first screen is drawn by now: the rest of the files may come.
    if (!streamStarted_) {
        streamStarted_ = true;
        MarkFirstFrame();
        StreamStart();
    } else {
        StreamPump();
    }
    if (waiting || waiting_) {
        ShowWaitMark(waiting ? 1 : 0);
    }
    waiting_ = waiting;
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
