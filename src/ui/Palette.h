#pragma once

#include "platform/Geometry.h"

namespace zt::ui {

// One palette for every screen: dark dusk blues with warm gold accents.
inline constexpr Color kBackground = Color::Rgb(22, 20, 34);
// Opaque: a dialog's text must be the only text that reads where it lies.
inline constexpr Color kPanel = Color::Rgb(38, 34, 56);
inline constexpr Color kPanelLight = Color::Rgb(58, 52, 82);
inline constexpr Color kShade = Color{0, 0, 0, 0.62f};
inline constexpr Color kText = Color::Rgb(246, 240, 226);
inline constexpr Color kTextDim = Color::Rgb(186, 180, 200);
inline constexpr Color kGold = Color::Rgb(255, 204, 92);
inline constexpr Color kAccent = Color::Rgb(228, 150, 48);
inline constexpr Color kAccentDark = Color::Rgb(60, 34, 10);
inline constexpr Color kBlue = Color::Rgb(70, 118, 200);
inline constexpr Color kRed = Color::Rgb(196, 64, 64);
inline constexpr Color kGreen = Color::Rgb(70, 160, 96);
inline constexpr Color kHp = Color::Rgb(220, 70, 70);
inline constexpr Color kHpBack = Color::Rgb(60, 22, 26);

// Type scale.
inline constexpr float kTitleSize = 72;
inline constexpr float kHeadingSize = 52;
inline constexpr float kBodySize = 40;
inline constexpr float kSmallSize = 34;
// The floors on a 390 CSS px wide phone (2.77 layout units to a CSS pixel): no text under 11 CSS px, running
// text at 14 or more, and shrinking to fit stops at the floor (a label wraps or ends in "…" instead).
inline constexpr float kMinTextSize = 31;
inline constexpr float kMinBodySize = 39;
// A thumb's target: 44 x 44 CSS px (what is drawn may be smaller), 8 CSS px from the next one.
inline constexpr float kMinTarget = 122;
inline constexpr float kMinTargetGap = 22;

} // namespace zt::ui
