// The details of one log's evaluation: every line of its blocks with its fate, the
// notices on how the log looks, and the tally with the result's formula.
//
// The listing is made from what the evaluation's own steps record about each line
// (evaluation_record.h), never from a second copy of the rules, so it agrees with the
// summary of a normal run by construction:
// - the lines counted for a point in each mode are that mode's points;
// - the repeats are the summary's QSO count minus its points;
// - the bonus marks are the bonus points;
// - the distinct letters filed by contact lines, and the own call's letter where it
//   filled an empty one, are the multipliers.
//
// The text, ASCII with a blank before each line:
//   Znacka: OM3ABC   Mesiac a rok: 05/2008
//   Blok CW: riadky 3-10   Blok SSB: riadky 11-17
//   Pocitane riadky: 3-17 (CW po riadok 10, dalej SSB)
//   dashed line, then the column heading and one row per line from the first to the
//   last marker line of either block: its number as an editor shows it, the mode it
//   was counted for, the text in the call's columns and its fate with its marks;
//   dashed line, the notices (if any), the tally and the result's formula.
#pragma once

#include <string>

#include <string_view>

#include "log_result.h"

namespace zubrika {

// Reads and evaluates the log of `bytes` exactly as a run does and appends the
// details to `out`; none. When the log holds nothing to count, appends nothing and
// returns why.
log_error render_details(std::string_view bytes, bool is_qrp, std::string& out);

}  // namespace zubrika
