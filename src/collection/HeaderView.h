#pragma once

namespace zt {

class GameObject;
class HeaderManager;

// The strip across the top of every menu screen: gold, critical ratio and the credits button.
HeaderManager& BuildHeader(GameObject& canvas);

} // namespace zt
