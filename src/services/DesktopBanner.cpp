/*
 * Loads a banner strip, shows it and keeps changing its creative. A filled load builds the strip
 * and starts Refresh, which schedules itself again after each change; an unfilled one schedules
 * another Fetch. The delayed calls hold a weak copy of alive_, so they do nothing once this object
 * is gone.
 */
#include "services/DesktopBanner.h"

#include "platform/World.h"
#include "services/AdCreatives.h"
#include "services/AdScreens.h"
#include "services/DesktopAdService.h"
#include "shell/OverlayLayer.h"

namespace zt {

DesktopBanner::DesktopBanner(DesktopAdService& service, std::string unitId)
    : service_(service), unitId_(std::move(unitId)) {}

DesktopBanner::~DesktopBanner() {
    if (GameObject* strip = strip_.Get()) {
        // The strip lives under the overlay root, so it would stay on screen if it were not
        // destroyed here.
        strip->world().Destroy(*strip);
    }
}

void DesktopBanner::LoadAd(const AdRequest& /*request*/) {
    // A request during a load or while the strip is up is ignored, so no second strip is built.
    if (loading_ || strip_) {
        return;
    }
    Fetch();
}

void DesktopBanner::Fetch() {
    loading_ = true;
    service_.Fetch(alive_, [this](bool filled) { Loaded(filled); });
}

void DesktopBanner::Loaded(bool filled) {
    loading_ = false;
    if (!filled) {
        const std::weak_ptr<const bool> alive = alive_;
        service_.overlays().Later(
            [this, alive] {
                if (!alive.expired()) {
                    Fetch();
                }
            },
            kRefreshSeconds);
        return;
    }
    GameObject& strip = BuildBannerStrip(service_.overlays().Root(), AdCreativeAt(service_.NextCreative()));
    strip.SetSiblingIndex(0); // under the full-screen advertisements and panels
    strip_ = strip.ref();
    Refresh();
}

void DesktopBanner::Refresh() {
    const std::weak_ptr<const bool> alive = alive_;
    service_.overlays().Later(
        [this, alive] {
            if (alive.expired()) {
                return;
            }
            // Once the strip is gone nothing is scheduled, which ends the chain.
            if (GameObject* strip = strip_.Get()) {
                ShowBannerCreative(*strip, AdCreativeAt(service_.NextCreative()));
                Refresh();
            }
        },
        kRefreshSeconds);
}

} // namespace zt
