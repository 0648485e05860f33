#include "platform/SaveFileEncoder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zt {
namespace {

// The file reads byte for byte as the JSON library writes it, whatever the texts hold: quotes, controls,
// Japanese, four-byte characters, and bytes that are no UTF-8 (replaced as the library replaces them).
TEST(SaveFileEncoder, TextsAreWrittenAsTheJsonLibraryWritesThem) {
    const std::vector<std::string> texts = {
        "",
        "plain",
        R"({"target":[1,2]})",
        "back\\slash \"quoted\"",
        std::string("\0\x01\x1f\x7f\b\t\n\f\r end", 13),
        "ザルトゥーガ、記録",
        "\xF0\x9F\x83\x8F card",
        "\xC3\xA9\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF",
        "lone \x80 continuation",
        "overlong \xC0\xAF and \xE0\x80\xAF",
        "surrogate \xED\xA0\x80",
        "beyond \xF4\x90\x80\x80",
        "cut short \xE3\x81",
        "\xFF",
    };
    for (const std::string& text : texts) {
        const nlohmann::ordered_json expected = {{"keys", {"key " + text, "gold"}}, {"values", {text, "5"}}};
        EXPECT_EQ(EncodeSaveFile({{"key " + text, text}, {"gold", "5"}}),
                  std::string(kSaveFileByteOrderMark) +
                      expected.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
            << text;
    }
}

} // namespace
} // namespace zt
