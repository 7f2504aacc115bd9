// The scoring pass: points and repeats per mode, bonus stations and the calls filed
// under the multiplier letters, from a stage log's entries.
#pragma once

#include "evaluation_record.h"
#include "stage_log.h"
#include "tally.h"

namespace zubrika {

// Counts every point and repeat of `log` for its mode, files the points' calls under
// their letters in entry order and writes the multiplier buckets, and gives each CW
// point a bonus point for every bonus partner holding its call (its call in the bonus
// list each time, in the order of the CW points). With a `record`, notes for each
// entry the letter it filed and the CW point it gave a bonus point.
void score_contacts(const stage_log& log, tally& t, evaluation_record* record = nullptr);

}  // namespace zubrika
