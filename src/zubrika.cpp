#include "zubrika.h"

#include <string_view>

#include "command_line.h"
#include "duplicates.h"
#include "final_tally.h"
#include "log_lines.h"
#include "newest_log.h"
#include "oslink/directory.h"
#include "oslink/open_page.h"
#include "report_form.h"
#include "scoring.h"
#include "screens.h"
#include "settings.h"

#ifndef ZUBRIKA_REPORT_HOST
#define ZUBRIKA_REPORT_HOST "localhost"
#endif

namespace zubrika {

namespace {

constexpr std::string_view report_host = ZUBRIKA_REPORT_HOST;

bool occurs_up_to(std::string_view text, std::string_view word, std::size_t last_start) {
  std::size_t at = text.find(word);
  return at != std::string_view::npos && at <= last_start;
}

// Waits for one character, whatever it is; end of input ends the wait too.
void enter_pause(std::istream& in, std::ostream& out) {
  out.flush();
  in.get();
}

// The first character that is not white space; 0 at end of input.
char closing_answer(std::istream& in, std::ostream& out) {
  out.flush();
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') {
      return static_cast<char>(c);
    }
  }
  return 0;
}

// An ending after a message that closes with the prompt to end.
int end_early(std::istream& in, std::ostream& out) {
  enter_pause(in, out);
  return 0;
}

}  // namespace

void apply_command_line(int argc, const char* const* argv, run_state& state) {
  for (int i = 0; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.find(".ALL") != std::string_view::npos) {
      state.log_path = std::string(argument);
      state.scan_mode = false;
    }
    if (occurs_up_to(argument, "QRP", 29)) state.is_qrp = true;
    if (occurs_up_to(argument, "QRO", 29)) state.is_qrp = false;
  }
}

int run_zubrika(int argc, const char* const* argv, std::istream& in, std::ostream& out) {
  run_state state;
  tally t;

  settings config = read_settings();
  state.is_qrp = config.is_qrp;
  apply_command_line(argc, argv, state);
  state.power_class = state.is_qrp ? "QRP" : "QRO";

  print_banner(out);
  oslink::directory listing(".");

  if (state.scan_mode) {
    std::optional<std::string> newest = choose_newest_log(collect_candidate_logs(listing));
    if (!newest) {
      print_missing_log(out);
      return end_early(in, out);
    }
    state.log_path = *newest;
  }
  print_chosen_log(out, state.scan_mode, state.log_path, state.power_class);
  enter_pause(in, out);

  log_lines log;
  if (!load_log(state.log_path, log)) {
    print_unreadable_log(out, state.log_path);
    return end_early(in, out);
  }
  block_bounds bounds;
  marker_range cw = scan_block(log, cw_marker);
  bounds.cw_first = cw.first;
  bounds.cw_last = cw.last;
  t.cw_dupes = eliminate_duplicates(log, bounds.cw_first, bounds.cw_last);
  marker_range ssb = scan_block(log, ssb_marker);
  bounds.ssb_first = ssb.first;
  bounds.ssb_last = ssb.last;
  if (bounds.cw_first == 0 && bounds.ssb_first == 0) {
    print_no_blocks(out);
    return end_early(in, out);
  }
  t.ssb_dupes = eliminate_duplicates(log, bounds.ssb_first, bounds.ssb_last);
  score_contacts(log, bounds, t);

  print_bonus_block(out, t.bonus_list);
  print_multiplier_heading(out);
  settle_own_call(log, t);
  count_multipliers(t);
  for (const std::string& bucket : t.multiplier_buckets) {
    if (!bucket.empty()) print_bucket_line(out, bucket);
  }
  take_stage_date(log, bounds, t);

  std::string run_counter = advance_run_counter(config);
  choose_category(t, state.is_qrp);
  if (is_jubilee(run_counter)) print_jubilee_box(out);
  print_star_line(out);

  bool report_saved = write_report_form(t, report_host);
  print_summary(out, t);
  if (!report_saved) {
    print_report_not_saved(out);
    return end_early(in, out);
  }
  print_closing_question(out);

  char answer = closing_answer(in, out);
  if (answer == 'A' || answer == 'a') oslink::open_page(report_file_name);
  return 0;
}

}  // namespace zubrika
