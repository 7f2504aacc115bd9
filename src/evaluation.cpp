/*
 * Runs the steps of a stage's evaluation over one shared tally, in an order that later steps
 * depend on.
 */
#include "evaluation.h"

#include <cassert>

#include "multipliers.h"
#include "scoring.h"
#include "stage_facts.h"

namespace zubrika {

void evaluate_stage(const stage_log& log, bool is_qrp, tally& t, evaluation_record* record) {
  assert(log.countable);
  score_contacts(log, t, record);
  t.own_call = log.own_call;
  // Comes after the contacts, whose letters go first, and before the count.
  const bool own_call_filled = file_own_call(t);
  if (record != nullptr) record->own_call_filled = own_call_filled;
  count_multipliers(t);
  t.month = log.month;
  t.year = log.year;
  choose_category(t, is_qrp);
}

}  // namespace zubrika
