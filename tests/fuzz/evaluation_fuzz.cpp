// Fuzz target: the whole evaluation, from the log's bytes to the console text
// and the report page, in the order of a run. The first byte's lowest bit
// chooses the power class. Every invariant that must hold for any log is
// checked; on small logs the repeats and the scoring are also compared with the
// plain rules of plain_rules.h. The evaluation is repeated with a record, as the
// details of a log are made, and the record and the details' text are checked to
// agree with the run's figures.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "evaluation.h"
#include "evaluation_record.h"
#include "evaluation_steps.h"
#include "file_lines.h"
#include "fuzz_support.h"
#include "log_details.h"
#include "log_formats.h"
#include "multipliers.h"
#include "plain_rules.h"
#include "sd_log.h"
#include "shown_text.h"
#include "stage_facts.h"

namespace {

using namespace zubrika;
using namespace zubrika::fuzz;

// The search goes on one character after each find, so overlapping finds count too: "aa" is found
// twice in "aaa". The line ends counted on the page cannot overlap, so there the count is exact.
std::size_t count_of(const std::string& text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// The value attribute of the page's input named `name`.
std::string page_value(const std::string& page, const std::string& name) {
  // The value attribute must follow the name directly, with one space between them; any other
  // order in the page makes the field count as absent.
  std::string start = "name=\"" + name + "\" value=\"";
  std::size_t at = page.find(start);
  require(at != std::string::npos, "page field present");
  at += start.size();
  // The value runs up to the next double quote, so one inside the value would cut it short unless
  // the page writes it escaped. From name="et_vysl" value="120" this returns 120.
  return page.substr(at, page.find('"', at) - at);
}

// Only the most thorough comparison is quadratic; it stays off for big logs.
constexpr std::size_t plain_comparison_limit = 3000;

// The lines are taken by value, because the plain rules change them in place as they find repeats.
// When `blocks_found` is false only the absence of both blocks is compared.
void compare_with_plain_rules(std::vector<std::string> lines, const stage_log& log, const tally& t,
                              bool blocks_found) {
  // The unchanged lines are kept for the end, where the program's repeat marks are laid over them
  // and the outcome compared with what the plain rules left.
  const std::vector<std::string> loaded = lines;
  block_bounds b;
  plain::marker_range cw = plain::scan_block(lines, std::string(cw_marker));
  plain::grow_block(lines, "05", cw);
  b.cw_first = cw.first;
  b.cw_last = cw.last;
  tally plain_t;
  // The CW repeats are removed before the SSB block is even looked for, so the SSB scan sees lines
  // the CW pass has already blanked. The order matters wherever the two blocks share lines.
  plain_t.cw_dupes = plain::eliminate_duplicates(lines, b.cw_first, b.cw_last);
  plain::marker_range ssb = plain::scan_block(lines, std::string(ssb_marker));
  plain::grow_block(lines, "15", ssb);
  b.ssb_first = ssb.first;
  b.ssb_last = ssb.last;
  // A first line of 0 means that the block was not found; one block of either mode is enough.
  require(blocks_found == (b.cw_first != 0 || b.ssb_first != 0), "plain: blocks found");
  if (!blocks_found) return;
  plain_t.ssb_dupes = plain::eliminate_duplicates(lines, b.ssb_first, b.ssb_last);
  plain::score_contacts(lines, b, plain_t);

  // The plain rules blank a repeat's columns 0 to 2; the program marks it.
  require(log.entries.size() == lines.size(), "plain: an entry a line");
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string shown = loaded[k];
    if (log.entries[k].fate == contact_fate::repeat) {
      // At most three characters are replaced and as many spaces put back, so the length stays the
      // same: a line of two characters becomes two spaces, not three.
      shown.replace(0, 3, shown.size() < 3 ? shown.size() : 3, ' ');
    }
    // Lines that are not repeats go in unchanged, so this also catches a line that the plain rules
    // blanked and the program did not mark.
    require(shown == lines[k], "plain: the repeats are marked");
  }
  require(t.cw_dupes == plain_t.cw_dupes, "plain: CW repeats");
  require(t.ssb_dupes == plain_t.ssb_dupes, "plain: SSB repeats");
  require(t.cw_points == plain_t.cw_points, "plain: CW points");
  require(t.ssb_points == plain_t.ssb_points, "plain: SSB points");
  require(t.bonus_points == plain_t.bonus_points, "plain: bonus points");
  require(t.bonus_list == plain_t.bonus_list, "plain: bonus list");
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // The own call may have been added to an empty bucket since.
    if (t.multiplier_buckets[i] != plain_t.multiplier_buckets[i]) {
      // A difference is accepted in one form only: the plain bucket is empty and the program's
      // holds the own call alone. For the letter O that is " O:" followed by the own call.
      require(plain_t.multiplier_buckets[i].empty() &&
                  t.multiplier_buckets[i] == std::string(" ") + letters[i] + ":" + t.own_call,
              "plain: multiplier buckets");
    }
  }
}

// The evaluation through a record, and the details, against the run's tally `t`.
void check_details(const std::string& bytes, bool is_qrp, const tally& t, bool blocks_found) {
  // Line k of these views belongs to entry k of the log and of the record, which is required below
  // before the loop relies on it. They point into `bytes`.
  const std::vector<std::string_view> lines = file_lines(bytes);
  stage_log log(run_hash_key());
  stage_listing listing;
  block_bounds blocks;
  // This reading also fills the listing and the block bounds, which the loop needs to check what
  // the repeats repeat and where the bonus marks stand.
  read_sd_log(bytes, log, &listing, &blocks);
  require(log.countable == blocks_found, "record: blocks found as in the run");
  // The text starts with a known word, so that a refusal can be seen to have left it untouched.
  std::string details = "before";
  // Both sides are truth values: the details must succeed exactly when the run found a block, and
  // a success without one fails as surely as an error with one.
  require((render_details(bytes, is_qrp, details) == log_error::none) == blocks_found,
          "details: blocks found as in the run");
  if (!blocks_found) {
    require(details == "before", "details: nothing appended without a block");
    return;
  }
  tally rt;
  evaluation_record record;
  evaluate_stage(log, is_qrp, rt, &record);
  require(rt.cw_points == t.cw_points && rt.ssb_points == t.ssb_points &&
              rt.cw_dupes == t.cw_dupes && rt.ssb_dupes == t.ssb_dupes &&
              rt.bonus_points == t.bonus_points && rt.bonus_list == t.bonus_list &&
              rt.multiplier_buckets == t.multiplier_buckets && rt.own_call == t.own_call,
          "record: the evaluation is the run's");
  require(lines.size() == log.entries.size() && record.entries.size() == log.entries.size(),
          "record: an entry a line");

  // The agreement that the details promise.
  std::int64_t cw_lines = 0, ssb_lines = 0, cw_repeats = 0, ssb_repeats = 0, bonus_marks = 0;
  std::string bonus_calls;
  // Counts, for each entry, how many bonus marks point at it. The marks stand on SSB lines, but
  // the list of bonus stations is rebuilt from the CW contacts they serve.
  std::vector<std::size_t> bonus_received(record.entries.size(), 0);
  // One flag a letter, so a letter filed by several lines would still count as a single
  // multiplier.
  bool letter_filed[26] = {};
  for (std::size_t k = 0; k < record.entries.size(); ++k) {
    const entry_facts& facts = record.entries[k];
    const stage_entry& e = log.entries[k];
    const std::string_view word = word_of(lines[k]);
    const bool point = e.fate == contact_fate::point;
    cw_lines += point && e.mode == contact_mode::cw;
    ssb_lines += point && e.mode == contact_mode::ssb;
    require(point || e.fate == contact_fate::repeat || e.mode == contact_mode::none,
            "record: only points and repeats have a mode");
    if (e.fate == contact_fate::repeat) {
      cw_repeats += e.mode == contact_mode::cw;
      ssb_repeats += e.mode == contact_mode::ssb;
      const std::size_t kept = listing.repeat_of[k];
      // The kept line is a contact line; the other block's pass may mark it a
      // repeat later, where the blocks overlap.
      require(kept < k && is_qso_space_column(space_column(lines[kept])) &&
                  word_of(lines[kept]) == word && !word.empty(),
              "record: a repeat repeats an earlier contact line of its call");
    }
    if (point) {
      require(is_qso_space_column(space_column(lines[k])) && log.calls.text(e.call) == word,
              "record: a point is a contact line, its call the line's");
    }
    if (facts.bonus_for != no_entry) {
      ++bonus_marks;
      ++bonus_received[facts.bonus_for];
      // The larger of the two bounds is taken so that the block's first line is accepted even when
      // its last lies below it: with first 10 and last 0, k = 10 passes and nothing else does.
      require(k >= blocks.ssb_first && k <= std::max(blocks.ssb_last, blocks.ssb_first),
              "record: a bonus mark stands in the SSB block");
      // The mark holds the index of the entry it serves, which must be a CW point whose line has
      // the same word as the SSB line bearing the mark.
      const stage_entry& served = log.entries[facts.bonus_for];
      require(served.fate == contact_fate::point && served.mode == contact_mode::cw &&
                  word_of(lines[facts.bonus_for]) == word,
              "record: a bonus mark serves a CW contact of its call");
    }
    // A zero character means that the entry filed no letter. One that did must be a point, and the
    // letter must be the one its own call field gives.
    if (facts.filed_letter != '\0') {
      require(point && facts.filed_letter == multiplier_letter(call_field(lines[k])),
              "record: a counted line files its own letter");
      const std::size_t index = letters.find(facts.filed_letter);
      // The position is checked before it is used as an index, since a letter that is not found
      // gives npos, far beyond the 26 flags.
      require(index != std::string_view::npos, "record: letters A to Z are filed");
      letter_filed[index] = true;
    }
  }
  // The names come in the order of the served CW entries, not of the SSB lines with the marks, and
  // once for each mark. One mark on an earlier contact A and two on a later B give " A, B, B".
  for (std::size_t q = 0; q < bonus_received.size(); ++q) {
    for (std::size_t n = bonus_received[q]; n > 0; --n) {
      bonus_calls += bonus_calls.empty() ? " " : ", ";
      bonus_calls += call_field(lines[q]);
    }
  }
  std::string bonus_list_unbroken = t.bonus_list;
  // The tally's list is broken over lines by a line end and a space; taking out both characters
  // joins it again, so " A, \n B" becomes " A, B" and can be compared with the rebuilt list. The
  // search starts afresh until no break is left.
  for (std::size_t at; (at = bonus_list_unbroken.find("\n ")) != std::string::npos;) {
    bonus_list_unbroken.erase(at, 2);
  }
  std::int64_t letters_filed = 0;
  for (bool filed : letter_filed) letters_filed += filed;
  require(cw_lines == t.cw_points, "agreement: CW lines counted are the CW points");
  require(ssb_lines == t.ssb_points, "agreement: SSB lines counted are the SSB points");
  require(cw_repeats == t.cw_dupes && ssb_repeats == t.ssb_dupes,
          "agreement: repeats per mode are the QSO count minus the points");
  require(bonus_marks == t.bonus_points, "agreement: bonus marks are the bonus points");
  require(bonus_calls == bonus_list_unbroken, "agreement: bonus marks name the bonus stations");
  // The own call can fill a bucket that no counted line has filed, so it is added apart: 9 letters
  // filed and the own call's make 10 multipliers.
  require(letters_filed + record.own_call_filled == t.multiplier_count,
          "agreement: letters filed and the own call's are the multipliers");

  // The text: the tally's figures, the formula, no control byte.
  for (char c : details) require(c == '\n' || !is_control_byte(c), "details: no control byte");
  require(details.find(" Body CW/SSB: " + std::to_string(t.cw_points) + "/" +
                       std::to_string(t.ssb_points) + "\n") != std::string::npos,
          "details: the points");
  require(details.find(" Nasobice: " + std::to_string(t.multiplier_count)) != std::string::npos,
          "details: the multipliers");
  // Nothing may follow the formula in the text. With 12 CW points, 8 SSB points, 3 bonus points
  // and 9 multipliers it must end in (12 + 8 + 3) x 9 = 207.
  require(
      ends_with(details, " Vysledok: (" + std::to_string(t.cw_points) + " + " +
                             std::to_string(t.ssb_points) + " + " + std::to_string(t.bonus_points) +
                             ") x " + std::to_string(t.multiplier_count) + " = " +
                             std::to_string(stage_result(t)) + "\n"),
      "details: the result's formula");
}

}  // namespace

// Evaluates the bytes once as a run does, then hands the tally to the check of the details and,
// for small logs, to the plain rules. Both outcomes, with a block and without, pass through these
// two checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The SD reader's rules and its record are checked here; the contents that the
  // program reads as Cabrillo or ADIF go to their own targets.
  if (recognise_format(bytes) != log_format::sd) return 0;
  // The byte is read but not taken away, so it is also the first byte of the log: a log starting
  // with 'A' (65) is evaluated as QRP, one starting with 'B' (66) is not. The size is tested
  // first, as an empty input has no data[0].
  const bool is_qrp = size > 0 && (data[0] & 1) != 0;
  const std::vector<std::string_view> as_loaded = file_lines(bytes);
  const bool compare_plain = as_loaded.size() <= plain_comparison_limit;
  std::vector<std::string> loaded;
  // Strings of their own are made only when the plain rules will run, since those rules need lines
  // they can change. A log of exactly 3000 lines is still compared.
  if (compare_plain) loaded.assign(as_loaded.begin(), as_loaded.end());

  std::string out;
  evaluation e = evaluate_bytes(bytes, is_qrp, out);
  // These are references into `e`, not copies, so `e` has to stay alive and unchanged for the rest
  // of the checks.
  const tally& t = e.t;
  const stage_log& log = e.log;
  check_details(bytes, is_qrp, t, e.blocks_found);
  if (!e.blocks_found) {
    require(t.cw_dupes == 0, "no block, no repeat");
    // The whole console text is compared, so nothing may be printed before the message or after
    // the prompt.
    require(out ==
                " V logu nie je ziaden blok CW ani SSB !\n"
                " Pre ukoncenie programu stlac Enter\n ",
            "no block: the message and the prompt to end");
    if (compare_plain) compare_with_plain_rules(loaded, log, t, false);
    return 0;
  }
  const std::string& page = e.page;

  // Counts.
  require(t.cw_points >= 0 && t.ssb_points >= 0, "points are not negative");
  require(t.cw_dupes >= 0 && t.ssb_dupes >= 0, "repeats are not negative");
  require(t.bonus_points >= 0, "bonus points are not negative");
  // Each bonus point is served by a CW contact that counts, so without CW points there can be
  // none.
  require(t.bonus_points == 0 || t.cw_points > 0, "a bonus point needs a CW point");
  require(static_cast<std::size_t>(t.multiplier_count) == e.bucket_lines,
          "one bucket line per multiplier");
  // The letters are joined by a comma and a space, so n of them take 3n - 2 characters; adding 2
  // and dividing by 3 gives n back. "A, B, C" has 7 characters, and 9 / 3 = 3.
  std::size_t missing = t.missing_letters.empty() ? 0 : (t.missing_letters.size() + 2) / 3;
  require(t.multiplier_count + missing == 26, "multipliers and missing letters make 26");
  std::string expected_missing;
  // The list is rebuilt from the empty buckets in the order of `letters`, so a wrong order or
  // separator fails as well as a wrong letter.
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (!t.multiplier_buckets[i].empty()) continue;
    if (!expected_missing.empty()) expected_missing += ", ";
    expected_missing += letters[i];
  }
  require(t.missing_letters == expected_missing, "missing letters are the empty buckets");
  require(t.category >= 1 && t.category <= 6, "category 1 to 6");
  require(t.month.size() <= 2 && t.year.size() <= 2, "month and year up to 2 characters");
  require(t.own_call.size() <= 19, "own call up to 19 characters");
  // Widening the first operand makes the whole sum and the product 64 bits wide, so the expected
  // result does not overflow where narrower counts would.
  const std::int64_t result =
      (std::int64_t{t.cw_points} + t.ssb_points + t.bonus_points) * t.multiplier_count;
  require(stage_result(t) == result, "result is (points + bonus) x multipliers");

  // The page.
  require(count_of(page, "\n") == 80 && count_of(page, "\r\n") == 80, "the page has 81 lines");
  require(ends_with(page, "</html>"), "the page ends with </html>");
  require(page_value(page, "et_vysl") == std::to_string(result), "the page shows the result");
  require(page_value(page, "pocet_nasobicov") == std::to_string(t.multiplier_count),
          "the page shows the multipliers");
  // The own call comes from the log and can hold characters that mean something in HTML, so the
  // page must show its escaped form.
  require(page_value(page, "znacka") == escape_html(t.own_call), "the page shows the own call");

  // The console.
  const std::string console = out;
  // The line end belongs to the text searched for: without it a result of 12 would be found in a
  // console that shows 120.
  require(console.find(" Vysledok: " + std::to_string(result) + "\n") != std::string::npos,
          "the console shows the result");
  require(ends_with(console, " Stlac A ak ano, inak stlac N\n "),
          "the console ends with the prompt");

  if (compare_plain) compare_with_plain_rules(loaded, log, t, true);
  return 0;
}
