#include "services/HeadlessScreenCapture.h"

#include "platform/Component.h"
#include "platform/DataFolder.h"
#include "services/PlaceholderPng.h"
#include "shell/OverlayLayer.h"

namespace zt {

namespace {

// Parameters by value: they live in the routine's own frame.
Routine WriteAfterFrames(std::string path, Log* log, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    WriteFileAtomic(path, PlaceholderScreenshotPng(), *log);
}

} // namespace

void HeadlessScreenCapture::CaptureScreenshot(const std::string& path) {
    overlays_.Timer().StartRoutine(WriteAfterFrames(path, &log_, kDelayFrames));
}

} // namespace zt
