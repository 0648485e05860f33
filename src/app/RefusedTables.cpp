/*
 * Words the table loader's refusal, which CsvReader keeps, as a single sentence, and lets a
 * command print it and learn whether it must stop.
 */
#include "app/RefusedTables.h"

#include "data/CsvReader.h"

namespace zt {

std::optional<std::string> RefusedTablesText() {
    const TableLoadError* refused = CsvReader::RefusedTables();
    if (refused == nullptr) {
        return std::nullopt;
    }
    return "the tables did not load (" + refused->Describe() + ")";
}

bool ReportRefusedTables(std::ostream& err) {
    const auto text = RefusedTablesText();
    if (text) {
        err << "zartuga: " << *text << "\n";
    }
    return text.has_value();
}

} // namespace zt
