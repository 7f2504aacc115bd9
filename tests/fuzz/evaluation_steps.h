// The evaluation part of a run, from the log's bytes to the console text and the
// report page: the program's own evaluation and screens, without the files, the
// pauses and the settings. Shared by the evaluation fuzz target and the benchmarks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "evaluation.h"
#include "log_lines.h"
#include "report_form.h"
#include "screens.h"
#include "stage_facts.h"
#include "tally.h"

namespace zubrika {

struct evaluation {
  log_lines log;  // with the repeats marked
  tally t;
  bool blocks_found = false;
  std::size_t bucket_lines = 0;
  std::string page;  // empty when no block was found
};

// The console text is appended to `shown`.
inline evaluation evaluate_bytes(std::string_view bytes, bool is_qrp, std::string& shown) {
  evaluation e;
  e.log = split_lines(bytes);
  e.blocks_found = evaluate_log(e.log, is_qrp, e.t);
  if (!e.blocks_found) {
    print_no_blocks(shown);
    return e;
  }
  print_listings(shown, e.t);
  for (const std::string& bucket : e.t.multiplier_buckets) e.bucket_lines += !bucket.empty();
  print_star_line(shown);
  e.page = render_report_form(e.t, "localhost");
  print_summary(shown, e.t);
  print_report_saved(shown);
  print_server_not_set(shown);  // the page posts to the build's default host
  print_closing_question(shown);
  return e;
}

}  // namespace zubrika
