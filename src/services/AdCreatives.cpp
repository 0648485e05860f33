/*
 * Holds the fixed table of advertisement texts and colours and gives out its entries by index, so
 * a caller can keep counting upwards without knowing how long the table is.
 */
#include "services/AdCreatives.h"

#include <iterator>

namespace zt {

namespace {

const AdCreative kCreatives[] = {
    {"星喰いの塔", "積み上げろ、崩れる前に。",
     "夜空に届くまで魔石を積み上げる落ち物パズル。\n一手ごとに塔が揺れる、緊張の五分間。",
     Color::Rgb(58, 44, 120)},
    {"ルミナ・キャラバン", "砂漠を渡る交易RPG",
     "ラクダと仲間を連れて、七つのオアシスを巡る商いの旅。\n相場を読んで、砂漠一の豪商へ。",
     Color::Rgb(150, 96, 40)},
    {"カラクリ封魔録", "歯車仕掛けの妖を封じよ",
     "からくり細工の札を組み合わせて戦う、和風ローグライク。\n百の妖を封じた者だけが城へ入れる。",
     Color::Rgb(120, 36, 46)},
    {"ねこ灯台の夜", "ほっこり灯台育成パズル",
     "灯台守のねこたちと、嵐の夜の船を導こう。\n灯りをつなぐたびに、港がにぎやかになる。",
     Color::Rgb(36, 88, 110)},
    {"深海のアルケミスト", "泡から生まれる錬金術",
     "海の底で泡と鉱石を調合する錬金シミュレーション。\n失われた海底都市の秘薬を取り戻せ。",
     Color::Rgb(30, 96, 84)},
};

} // namespace

std::size_t AdCreativeCount() {
    return std::size(kCreatives);
}

const AdCreative& AdCreativeAt(std::size_t index) {
    // The remainder wraps the index: with five entries, 4 gives the last one and 5 the first
    // again.
    return kCreatives[index % std::size(kCreatives)];
}

} // namespace zt
