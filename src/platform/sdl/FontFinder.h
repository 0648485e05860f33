#pragma once

#include <functional>
#include <string>

namespace zt {

// The first font file that `accept` takes, best first: the configured one, then what fontconfig offers for
// Japanese; empty when none. fontconfig is asked only when the configured file is missing or refused, since
// asking runs a program, which a working configured font spares the start-up.
std::string FirstJapaneseFont(const std::string& configuredPath,
                              const std::function<bool(const std::string& path)>& accept);

// fontconfig's best file for Japanese Gothic text, asked through the fc-match tool; empty when there is none.
std::string AskFontconfig();

} // namespace zt
