// The evaluation part of a run, from the log's bytes to the console text and the
// report page, in the order of the run (without the files, the pauses and the
// settings). Shared by the evaluation fuzz target and the benchmarks.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "duplicates.h"
#include "final_tally.h"
#include "log_lines.h"
#include "report_form.h"
#include "scoring.h"
#include "screens.h"
#include "tally.h"

namespace zubrika {

struct evaluation {
  log_lines log;  // as the repeats left it
  tally t;
  bool blocks_found = false;
  std::size_t bucket_lines = 0;
  std::string page;  // empty when no block was found
};

inline evaluation evaluate_bytes(std::string bytes, bool is_qrp, std::ostream& out) {
  evaluation e;
  e.log = split_lines(std::move(bytes));
  tally& t = e.t;
  block_bounds bounds;
  marker_range cw = scan_block(e.log, cw_marker);
  bounds.cw_first = cw.first;
  bounds.cw_last = cw.last;
  t.cw_dupes = eliminate_duplicates(e.log, bounds.cw_first, bounds.cw_last);
  marker_range ssb = scan_block(e.log, ssb_marker);
  bounds.ssb_first = ssb.first;
  bounds.ssb_last = ssb.last;
  e.blocks_found = bounds.cw_first != 0 || bounds.ssb_first != 0;
  if (!e.blocks_found) {
    print_no_blocks(out);
    return e;
  }
  t.ssb_dupes = eliminate_duplicates(e.log, bounds.ssb_first, bounds.ssb_last);
  score_contacts(e.log, bounds, t);

  print_bonus_block(out, t.bonus_list);
  print_multiplier_heading(out);
  settle_own_call(e.log, t);
  count_multipliers(t);
  for (const std::string& bucket : t.multiplier_buckets) {
    if (bucket.empty()) continue;
    print_bucket_line(out, bucket);
    ++e.bucket_lines;
  }
  take_stage_date(e.log, bounds, t);
  choose_category(t, is_qrp);
  print_star_line(out);
  e.page = render_report_form(t, "localhost");
  print_summary(out, t);
  print_closing_question(out);
  return e;
}

}  // namespace zubrika
