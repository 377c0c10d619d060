// The simulation's rows as CSV files (RFC 4180: a header line, commas, fields with a comma,
// quote or line break in double quotes): runs.csv, unlocks.csv and money.csv. Numbers are
// written with a fixed number of decimals, so equal runs give equal bytes.
#pragma once

#include <ostream>

#include "app/simulate/RunRows.h"

namespace app::simulate {

void WriteRunsCsv(const RunRows& rows, const LevelRange& range, std::ostream& out);
void WriteUnlocksCsv(const RunRows& rows, std::ostream& out);
void WriteMoneyCsv(const RunRows& rows, std::ostream& out);

// One CSV field as written: quoted when it must be.
std::string CsvField(const std::string& text);

}  // namespace app::simulate
