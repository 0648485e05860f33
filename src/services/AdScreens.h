#pragma once

namespace zt {

class AdPanel;
class GameObject;
struct AdCreative;

// The banner strip along the bottom of the screen, 1080 wide and as high as the room the menus leave for it.
GameObject& BuildBannerStrip(GameObject& parent, const AdCreative& creative);
void ShowBannerCreative(GameObject& strip, const AdCreative& creative);

// A full-screen advertisement filling `panel`: the creative, a countdown with its progress bar, a close
// button
// ("CloseButton") and, for a rewarded video, a skip button ("SkipButton").
AdPanel& BuildAdPanel(GameObject& panel, const AdCreative& creative, bool rewarded);

} // namespace zt
