// The scoring pass: points per mode, bonus stations and multiplier letters.
#pragma once

#include "line_words.h"
#include "log_lines.h"
#include "tally.h"

namespace zubrika {

// Scores every contact line from cw_first to ssb_last that is not retired.
// Completes the bounds of a missing block from the other one (the adjusted
// bounds are kept).
void score_contacts(const log_lines& log, const line_words& words, block_bounds& bounds, tally& t);

// The letter a contact's call earns: its last character, or the one before
// "/P" or "/M". Not necessarily a capital letter.
char multiplier_letter(std::string_view call);

}  // namespace zubrika
