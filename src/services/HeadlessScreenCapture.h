#pragma once

#include "platform/PlatformServices.h"

namespace zt {

class Log;
class OverlayLayer;

// The capture of runs without a screen (tests, scripts, autoplay): a few frames after the request it writes a
// small placeholder PNG at the path, whole or not at all, as a real capture would.
class HeadlessScreenCapture final : public ScreenCapture {
public:
    static constexpr int kDelayFrames = 3;

    HeadlessScreenCapture(OverlayLayer& overlays, Log& log) : overlays_(overlays), log_(log) {}

    void CaptureScreenshot(const std::string& path) override;

private:
    OverlayLayer& overlays_;
    Log& log_;
};

} // namespace zt
