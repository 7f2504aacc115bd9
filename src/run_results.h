// The results of a run, from its loaded log to the closing question, in the order the
// run shows them. One function, so that the program, the fuzz target and the
// benchmark show the same texts in the same order.
#pragma once

#include <string>
#include <string_view>

#include "log_result.h"
#include "replace_file.h"
#include "settings.h"
#include "stage_log.h"
#include "tally.h"

namespace zubrika {

// What the run does between the texts: the program's console, settings file and page
// file, or a test's strings.
class result_steps {
 public:
  virtual ~result_steps() = default;
  // A piece of the listings, shown after the text gathered so far.
  virtual void show_listing(std::string_view piece) = 0;
  // Counts the run; its count as the settings file holds it now, nothing when the run
  // is not counted.
  virtual run_count count_run() = 0;
  // After count_run: the run went uncounted because another program held the settings
  // file's lock all the while.
  virtual bool count_lock_not_had() const { return false; }
  // Puts the report page of the result `r`, posting to `report_host`, in place.
  virtual replace_result save_page(const log_result& r, std::string_view report_host) = 0;
};

// How the results end: nothing to count in the log, the page not saved (both end with the
// prompt to end), or the page saved and the closing question asked.
enum class results_end { nothing_to_count, page_not_saved, question_asked };

// Evaluates `log` into `t` and appends the results
// to `out`: the listings (through steps.show_listing), the jubilee box for a jubilee
// run, the star line, the summary beside the page posting to `report_host`, and the
// ending; `server_not_set`: the page posts to the build's default host.
results_end render_results(const stage_log& log, bool is_qrp, std::string_view report_host,
                           bool server_not_set, tally& t, result_steps& steps, std::string& out);

}  // namespace zubrika
