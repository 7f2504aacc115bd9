// The evaluation part of a run, from the log's bytes to the console text and the
// report page, through the program's own render_results: strings in place of the
// console, the settings file and the page file. Shared by the evaluation fuzz target
// and the benchmarks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "keyed_hash.h"
#include "log_formats.h"
#include "report_form.h"
#include "run_results.h"
#include "tally.h"

namespace zubrika {

struct evaluation {
  stage_log log{run_hash_key()};
  tally t;
  bool blocks_found = false;
  std::size_t bucket_lines = 0;
  std::string page;  // empty when no block was found
};

// The listings go to the console text, the run is the first one counted (no jubilee)
// and the page, posting to the build's default host, is kept in `page`.
class string_steps : public result_steps {
 public:
  string_steps(std::string& shown, std::string& page) : shown_(shown), page_(page) {}
  void show_listing(std::string_view piece) override { shown_ += piece; }
  run_count count_run() override { return 1; }
  replace_result save_page(const log_result& r, std::string_view report_host) override {
    page_ = render_report_form(r, report_host);
    return replace_result::replaced;
  }

 private:
  std::string& shown_;
  std::string& page_;
};

// The console text is appended to `shown`.
inline evaluation evaluate_bytes(std::string_view bytes, bool is_qrp, std::string& shown) {
  evaluation e;
  read_stage_log(bytes, e.log);
  string_steps steps(shown, e.page);
  e.blocks_found = render_results(e.log, is_qrp, "localhost", true, e.t, steps, shown) !=
                   results_end::nothing_to_count;
  for (const std::string& bucket : e.t.multiplier_buckets) e.bucket_lines += !bucket.empty();
  return e;
}

}  // namespace zubrika
