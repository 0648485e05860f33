#pragma once

#include <string>
#include <vector>

namespace zt {

// Font files worth trying, best first: the configured one, then what fontconfig offers for Japanese.
std::vector<std::string> JapaneseFontCandidates(const std::string& configuredPath);

// fontconfig's best file for Japanese Gothic text, asked through the fc-match tool; empty when there is none.
std::string AskFontconfig();

} // namespace zt
