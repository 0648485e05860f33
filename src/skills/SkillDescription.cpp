#include "skills/SkillDescription.h"

#include "skills/CriDamage.h"
#include "skills/SkillRatio.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace zt {

namespace {

// Wraps like a 32-bit product instead of overflowing.
int Times(int value, int k) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * static_cast<std::uint32_t>(k));
}

// Plain digits whatever the process locale says about grouping.
std::string Decimal(int value) {
    std::array<char, 16> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

} // namespace

std::string DescribeSkill(const Skill& row, int cardLevel, float criRatio, int k) {
    const int levelValue = SkillRatio().SkillRatioCalc(row.skillValue, cardLevel);
    const int criticalValue = CriDamage().CriDamageCalc(levelValue, criRatio);
    const std::array<std::string, 3> numbers = {
        Decimal(Times(levelValue, k)), Decimal(Times(row.effectRatio, k)), Decimal(Times(criticalValue, k))};

    const std::string_view text = row.skillDetail;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The text between braces goes over in one piece: the battle describes the played card every turn.
        const std::size_t brace = std::min({text.find('{', i), text.find('}', i), text.size()});
        out.append(text.substr(i, brace - i));
        i = brace;
        if (i == text.size()) {
            break;
        }
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if ((c == '{' || c == '}') && next == c) {
            out += c;
            ++i;
        } else if (c == '{' && next >= '0' && next <= '2' && i + 2 < text.size() && text[i + 2] == '}') {
            out += numbers[static_cast<std::size_t>(next - '0')];
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace zt
