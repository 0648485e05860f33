#pragma once

namespace zt {

class UiDriver;

// Leaves a finished battle by its own buttons (the result's way back or the clear screen's way to the top),
// so the profile is saved and the menu music returns as for a player; false when neither button shows.
bool LeaveFinishedBattle(UiDriver& driver);

// Closes a full-screen advertisement as a player does, once its close button appears; nothing behind it can
// be touched until then.
void DismissAdvertisements(UiDriver& driver);

} // namespace zt
