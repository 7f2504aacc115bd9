// The evaluation of a stage log, from its entries to the category: every step that
// computes, none that prints, reads a log or touches a file.
#pragma once

#include "evaluation_record.h"
#include "stage_log.h"
#include "tally.h"

namespace zubrika {

// Scores the entries, settles the own call's letter, counts the multipliers and takes
// the stage date and the category into `t`. With a `record`, the steps note what they
// decide about each entry in it (see evaluation_record.h); the run itself passes none.
// REQUIRES: log.countable.
void evaluate_stage(const stage_log& log, bool is_qrp, tally& t,
                    evaluation_record* record = nullptr);

}  // namespace zubrika
