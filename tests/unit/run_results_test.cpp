/*
 * Runs render_results on short logs and checks its return value, the text it builds and the steps
 * it takes through the result_steps interface. recorded_steps writes listings into the same string
 * that render_results appends to, so a recorded length tells where in the text a step happened.
 * The expected text is put together from the print functions themselves, which pins the order and
 * choice of texts, not their wording.
 */
#include "run_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens.h"
#include "test_log.h"

namespace zubrika {
namespace {

// Records what the run does between its texts, and where in the text it does it.
class recorded_steps : public result_steps {
 public:
  // Must be given the very string passed to render_results, and that string must outlive this
  // object; otherwise the recorded positions mean nothing.
  explicit recorded_steps(std::string& out) : out_(out) {}
  void show_listing(std::string_view piece) override {
    out_ += piece;
    ++listing_pieces;
  }
  run_count count_run() override {
    events.push_back("count at " + std::to_string(out_.size()));
    return count;
  }
  replace_result save_page(const log_result& r, std::string_view report_host) override {
    events.push_back("page for " + r.own_call + " to " + std::string(report_host));
    return page_result;
  }

  // The defaults lead to the closing question without the jubilee box; a test sets other values
  // before the run.
  run_count count = 1;
  replace_result page_result = replace_result::replaced;
  std::vector<std::string> events;
  int listing_pieces = 0;

 private:
  std::string& out_;
};

// A log whose own call, a contact and a bonus hold control bytes.
std::unique_ptr<read_log> sample_log() {
  // The literal is split after \x1b because a hex escape takes in every hex digit that follows,
  // and the "A" would become part of it.
  return read_lines({"OM3ABC:QRP",
                     qso("05",
                         "OM1\x1b"
                         "A"),
                     qso("05",
                         "OK1\x7f"
                         "Z")});
}

// The text the run shows after the listings, given the ending.
std::string after_listings(const tally& t, bool jubilee, const std::string& ending) {
  std::string out;
  if (jubilee) print_jubilee_box(out);
  print_star_line(out);
  print_summary(out, result_of(t));
  return out + ending;
}

TEST(RenderResults, OrderOfTheTextsAndSteps) {
  struct row {
    run_count count;
    replace_result page;
    bool server_not_set;
    results_end end;
  };
  // A count of 10 brings the jubilee box, while a missing count brings none. The third row has no
  // server set either, but that notice belongs only to the ending with a saved page.
  const row rows[] = {
      {1, replace_result::replaced, false, results_end::question_asked},
      {10, replace_result::replaced, true, results_end::question_asked},
      {std::nullopt, replace_result::not_written, true, results_end::page_not_saved},
      {10, replace_result::not_writable, false, results_end::page_not_saved},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.count.value_or(-1));
    const auto read = sample_log();
    const stage_log& log = read->log;
    tally t;
    std::string out = "before\n";
    recorded_steps steps(out);
    steps.count = r.count;
    steps.page_result = r.page;
    EXPECT_EQ(render_results(log, false, "tavu.example.org", r.server_not_set, t, steps, out),
              r.end);

    // render_results has filled t by now, so the expected listings can be built from it; before
    // the call it was empty.
    listing pieces;
    print_listings(pieces, t);
    std::string shown_listings;
    std::string copy;
    for (std::string_view piece : pieces) shown_listings += shown_piece(piece, copy);
    std::string ending;
    if (r.end == results_end::question_asked) {
      print_report_saved(ending);
      if (r.server_not_set) print_server_not_set(ending);
      print_closing_question(ending);
    } else {
      // The flag is true for not_writable, which adds the advice to rename or delete the file.
      print_report_not_saved(ending, r.page != replace_result::not_written);
    }
    const std::string expected =
        "before\n" + shown_listings + after_listings(t, r.count == 10, ending);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(steps.listing_pieces, static_cast<int>(pieces.size()));
    // The 7 is the length of "before\n": the count comes right after the last listing, ahead of
    // the jubilee box that depends on it.
    const std::size_t counted_at = 7 + shown_listings.size();
    EXPECT_EQ(steps.events,
              (std::vector<std::string>{"count at " + std::to_string(counted_at),
                                        "page for " + t.own_call + " to tavu.example.org"}));
  }
}

// The calls come from the log: their control bytes are shown as '?'.
TEST(RenderResults, ListingsShowControlBytesAsQuestionMarks) {
  // log refers into the object that read owns, so read has to stay alive through the run.
  const auto read = sample_log();
  const stage_log& log = read->log;
  tally t;
  std::string out;
  recorded_steps steps(out);
  render_results(log, false, "localhost", false, t, steps, out);
  EXPECT_NE(out.find("OM1?A"), std::string::npos) << out;
  EXPECT_NE(out.find("OK1?Z"), std::string::npos) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
  EXPECT_EQ(out.find('\x7f'), std::string::npos) << out;
}

TEST(RenderResults, NoBlock) {
  const auto read = read_lines({"OM3ABC", "no block here"});
  const stage_log& log = read->log;
  tally t;
  std::string out;
  recorded_steps steps(out);
  // The server is passed as not set, yet the text holds no notice of it: a log without blocks ends
  // the run before the listings, the count and the page.
  EXPECT_EQ(render_results(log, false, "localhost", true, t, steps, out),
            results_end::nothing_to_count);
  std::string expected;
  print_no_blocks(expected, true);
  EXPECT_EQ(out, expected);
  EXPECT_TRUE(steps.events.empty());
  EXPECT_EQ(steps.listing_pieces, 0);
}

}  // namespace
}  // namespace zubrika
