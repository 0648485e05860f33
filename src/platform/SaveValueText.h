#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// How the save file writes the values that are no text (every value of the file is a string), always with a
// point as decimal separator whatever the process locale.

// "12.5", "0", "103", "0.1", "1.234568E+07", "1E-05": at most 7 significant digits, no trailing zeros,
// exponent form from 1E+07 up and below 1E-04.
std::string FormatSaveFloat(float value);
// Decimal with a point or a comma (files written under a comma locale), optional exponent, blanks around.
bool ParseSaveFloat(std::string_view text, float& value);
// Decimal int32 with an optional sign, blanks around; out of range is not a number.
bool ParseSaveInt(std::string_view text, int& value);
// {"target":[3,7,12]}
std::string FormatSaveIntList(const std::vector<int>& values);
// Entries beyond int32 are clamped and fractions cut toward zero, so every later entry keeps its index
// (lists are indexed by card id). Anything but an object with a "target" array of numbers is nullopt.
std::optional<std::vector<int>> ParseSaveIntList(std::string_view text);

} // namespace zt
