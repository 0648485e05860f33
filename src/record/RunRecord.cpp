/*
 * Translates run endings to and from their stored codes and to display labels, all through one
 * table, so the three lookups cannot disagree about a row.
 */
#include "record/RunRecord.h"

namespace zt {

namespace {

struct EndingName {
    RunEnding ending;
    const char* code;
    const char* label;
};

// Other has no row: the lookups fall back to it, so an unknown code reads as Other and EndingCode
// gives "other" for it.
const EndingName kEndings[] = {
    {RunEnding::Cleared, "cleared", "踏破"},
    {RunEnding::Failed, "failed", "敗北"},
    {RunEnding::Retired, "retired", "リタイア"},
    {RunEnding::GivenUp, "givenUp", "放棄"},
};

} // namespace

std::string EndingCode(RunEnding ending) {
    for (const EndingName& e : kEndings) {
        if (e.ending == ending) {
            return e.code;
        }
    }
    return "other";
}

RunEnding EndingFromCode(const std::string& code) {
    for (const EndingName& e : kEndings) {
        if (code == e.code) {
            return e.ending;
        }
    }
    return RunEnding::Other;
}

std::string EndingLabel(RunEnding ending) {
    for (const EndingName& e : kEndings) {
        if (e.ending == ending) {
            return e.label;
        }
    }
    return "その他";
}

} // namespace zt
