#include "run_results.h"

#include "evaluation.h"
#include "log_formats.h"
#include "screens.h"
#include "settings.h"

namespace zubrika {

results_end render_results(const stage_log& log, bool is_qrp, std::string_view report_host,
                           bool server_not_set, tally& t, result_steps& steps, std::string& out) {
  if (!log.countable) {
    print_nothing_to_count(out, format_row(log.format).nothing_to_count, true);
    return results_end::nothing_to_count;
  }
  evaluate_stage(log, is_qrp, t);
  listing pieces;
  print_listings(pieces, t);
  std::string copy;
  for (std::string_view piece : pieces) steps.show_listing(shown_piece(piece, copy));

  // The power class and the server stay those read at the start; the count goes on
  // from what the file holds now.
  if (is_jubilee(steps.count_run())) print_jubilee_box(out);
  print_star_line(out);

  const log_result result = result_of(t);
  const replace_result page = steps.save_page(result, report_host);
  print_summary(out, result);
  const bool not_counted = steps.count_lock_not_had();
  if (page != replace_result::replaced) {
    // A page left alone on purpose: the user can rename or remove it, or, for another
    // user's page in a shared folder, run the program in a folder of their own.
    const page_refusal why = page == replace_result::not_written ? page_refusal::failed
                             : page == replace_result::planted   ? page_refusal::planted
                                                                 : page_refusal::not_replaceable;
    print_report_not_saved(out, why, not_counted);
    return results_end::page_not_saved;
  }
  print_report_saved(out, not_counted);
  if (server_not_set) print_server_not_set(out);
  print_closing_question(out);
  return results_end::question_asked;
}

}  // namespace zubrika
