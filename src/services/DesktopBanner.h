#pragma once

#include "platform/PlatformServices.h"
#include "platform/Ref.h"

namespace zt {

class DesktopAdService;
class GameObject;

// The banner strip: once loaded it shows itself at the bottom of the screen and stays, changing its title now
// and then as a real banner refreshes. A failed load is tried again later, as the real service does.
class DesktopBanner final : public BannerView {
public:
    static constexpr float kRefreshSeconds = 30.0f;

    DesktopBanner(DesktopAdService& service, std::string unitId);
    ~DesktopBanner() override;

    void LoadAd(const AdRequest& request) override;
    bool loaded() const { return static_cast<bool>(strip_); }

private:
    void Fetch();
    void Loaded(bool filled);
    void Refresh();

    DesktopAdService& service_;
    std::string unitId_;
    LifeToken alive_ = MakeLifeToken();
    Ref<GameObject> strip_;
    bool loading_ = false;
};

} // namespace zt
