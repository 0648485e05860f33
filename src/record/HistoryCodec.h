#pragma once

#include "record/RunRecord.h"
#include "record/RunTotals.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace zt {

// The run log's JSON: one object per run and one for the totals. Reading takes what it understands: members
// of the wrong type read as absent, members it does not know are kept aside for writing back.
nlohmann::json EncodeRun(const RunRecord& run);
// nullopt for anything but an object.
std::optional<RunRecord> DecodeRun(const nlohmann::json& item);

nlohmann::json EncodeTotals(const RunTotals& totals);
RunTotals DecodeTotals(const nlohmann::json& item);

} // namespace zt
