// The evaluation of a loaded log, from its blocks to the category: every step
// that computes, none that prints or touches a file.
#pragma once

#include "evaluation_record.h"
#include "log_lines.h"
#include "tally.h"

namespace zubrika {

// Finds the blocks, marks the repeated contacts, scores, settles the own call,
// counts the multipliers and takes the stage date and category into `t`.
// False, with the tally incomplete, when neither block has a marker line.
// With a `record`, the steps note what they decide about each line in it (see
// evaluation_record.h); the run itself passes none.
bool evaluate_log(log_lines& log, bool is_qrp, tally& t, evaluation_record* record = nullptr);

}  // namespace zubrika
