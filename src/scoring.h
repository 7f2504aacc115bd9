// The scoring pass: points per mode, bonus stations and the calls filed under
// the multiplier letters.
#pragma once

#include "evaluation_record.h"
#include "line_words.h"
#include "log_lines.h"
#include "tally.h"

namespace zubrika {

// Scores every contact line from the first block's first marker line to the last
// block's last one that is no repeat, and writes the multiplier buckets of the
// calls scored. A missing block's bounds are taken from the other block. With a
// `record`, notes the range gone through and, for each line, the mode it counted
// for, the letter it filed and the CW contact it gave a bonus point.
void score_contacts(const log_lines& log, const line_words& words, const block_bounds& bounds,
                    tally& t, evaluation_record* record = nullptr);

}  // namespace zubrika
