#include "evaluation.h"

#include "line_words.h"
#include "multipliers.h"
#include "repeats.h"
#include "scoring.h"
#include "stage_facts.h"

namespace zubrika {

bool evaluate_log(log_lines& log, bool is_qrp, tally& t, evaluation_record* record) {
  block_bounds bounds;
  const line_words words = number_words(log);
  if (record != nullptr) record->lines.assign(line_count(log), line_facts{});
  marker_range cw = scan_block(log, cw_marker);
  bounds.cw_first = cw.first;
  bounds.cw_last = cw.last;
  t.cw_dupes =
      eliminate_duplicates(log, words, bounds.cw_first, bounds.cw_last, record, counted_mode::cw);
  // The SSB markers are looked for after the CW repeats are marked.
  marker_range ssb = scan_block(log, ssb_marker);
  bounds.ssb_first = ssb.first;
  bounds.ssb_last = ssb.last;
  if (record != nullptr) record->blocks = bounds;
  if (bounds.cw_first == 0 && bounds.ssb_first == 0) return false;
  t.ssb_dupes = eliminate_duplicates(log, words, bounds.ssb_first, bounds.ssb_last, record,
                                     counted_mode::ssb);
  score_contacts(log, words, bounds, t, record);

  take_own_call(log, t);
  const bool own_call_filled = file_own_call(t);
  if (record != nullptr) record->own_call_filled = own_call_filled;
  count_multipliers(t);
  take_stage_date(log, bounds, t);
  choose_category(t, is_qrp);
  return true;
}

}  // namespace zubrika
