// Fuzz target: reading any bytes as an ADIF export. The entries (fates, modes, lines,
// calls as written and in capitals, what each repeat repeats), the own call, month and
// year, the dates and whether the log is countable must be those of the plain rules of
// plain_adif.h; reading without a listing must give the same entries; the points and
// repeats together are the counting records, and equal calls share one number.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "adif_log.h"
#include "fuzz_support.h"
#include "plain_adif.h"

namespace {

using namespace zubrika;
using namespace zubrika::fuzz;

// A fixed key: an input that breaks an invariant breaks it again when replayed.
const hash_key fuzz_key{0x5555aaaa5555aaaaULL, 0x0123456789abcdefULL};

// The outer switch returns at once for a point, a repeat or an entry outside; only no_contact
// breaks out to the second switch. For a record that is no contact the text therefore names the
// reason, and the single comparison with the plain fate checks fate and reason together.
std::string fate_of(const stage_entry& e) {
  switch (e.fate) {
    case contact_fate::point:
      return "point";
    case contact_fate::repeat:
      return "repeat";
    case contact_fate::outside:
      return "outside";
    case contact_fate::no_contact:
      break;
  }
  switch (e.reason) {
    case no_contact_reason::incomplete:
      return "incomplete";
    case no_contact_reason::mode_not_counted:
      return "mode not counted";
    case no_contact_reason::call_not_counted:
      return "call not counted";
    // Any reason besides the three above gets a text of its own, so it cannot pass for one of them
    // in the comparison.
    default:
      return "no contact, another reason";
  }
}

// An entry with neither mode gives an empty text, which the plain entry must then hold as well.
std::string mode_of(contact_mode mode) {
  return mode == contact_mode::cw ? "CW" : mode == contact_mode::ssb ? "SSB" : "";
}

}  // namespace

// Returns 0 once every requirement held. The listed reading is checked first against the plain
// rules, and then serves as the measure for the reading without a listing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The calls shown in the listing are views into this copy, so it has to outlive the listing, and
  // the bounds check in the loop measures against its address, not that of `data`.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  stage_log log(fuzz_key);
  stage_listing listing;
  read_adif_log(bytes, log, &listing);
  const plain::adif_result plain = plain::read_adif(bytes);

  require(log.format == log_format::adif, "format: ADIF");
  // The sizes are settled before the loop, which uses one index k for the log, the listing and the
  // plain entries alike.
  require(log.entries.size() == plain.entries.size(), "plain: one entry per record");
  require(log.lines.size() == log.entries.size(), "a line for every entry");
  require(listing.shown_calls.size() == log.entries.size() &&
              listing.repeat_of.size() == log.entries.size() &&
              listing.blank_columns.size() == log.entries.size(),
          "listing: sized to the entries");
  // The shown range includes both ends, so an empty one can only be told by last lying below
  // first. The case stands apart because size() - 1 would wrap round to the largest number when
  // there are no entries.
  if (log.entries.empty()) {
    require(listing.last < listing.first, "listing: none shown without entries");
  } else {
    require(listing.first == 0 && listing.last == log.entries.size() - 1,
            "listing: every entry shown");
  }
  require(listing.notices.empty(), "listing: no notices");
  require(listing.heading ==
              " Format logu: ADIF (zaznamy: " + std::to_string(log.entries.size()) + ")\n",
          "listing: the heading names the format and the records");

  std::size_t points = 0, repeats = 0, counting = 0;
  for (std::size_t k = 0; k < log.entries.size(); ++k) {
    const stage_entry& e = log.entries[k];
    const plain::adif_entry& p = plain.entries[k];
    require(fate_of(e) == p.fate, "plain: the fate");
    require(mode_of(e.mode) == p.mode, "plain: the mode");
    require(log.line_of(k) == p.line, "plain: the line");
    require(listing.shown_calls[k] == p.shown_call, "plain: the call as written");
    require(listing.blank_columns[k] == 0, "listing: no blank columns");
    require(e.bonus_partner == (e.fate == contact_fate::point && e.mode == contact_mode::ssb),
            "SSB points and only they are bonus partners");
    const std::string_view shown = listing.shown_calls[k];
    // An empty call is let through, since an empty view need not point into the log at all.
    if (!shown.empty()) {
      // Equal text is not enough here: a view of a copy elsewhere in memory would pass the
      // comparison with the plain call above, but fails this test of both its ends.
      require(shown.data() >= bytes.data() && shown.data() + shown.size() <= bytes.data() + size,
              "listing: the call as written is a view into the log");
    }
    // Each comparison adds 0 or 1. Points and repeats are counted from the log's fates and
    // `counting` from the plain ones, so the sum after the loop sets the two readings against each
    // other: 3 points and 2 repeats need 5 plain records.
    points += e.fate == contact_fate::point;
    repeats += e.fate == contact_fate::repeat;
    counting += p.fate == "point" || p.fate == "repeat";
    if (e.fate == contact_fate::point || e.fate == contact_fate::repeat) {
      require(e.call != 0 && log.calls.text(e.call) == p.call, "plain: the call in capitals");
      // Asking the table for the plain call must lead back to the number the entry already has; a
      // second number for the same call would let a repeat look like a new station.
      require(log.calls.number(p.call) == e.call, "equal calls share one number");
    } else {
      // Number 0 stands for no call, which is why the branch above insists on a number other than
      // 0.
      require(e.call == 0, "no call number without a count");
    }
    // The repeated entry is compared for repeats alone; for other fates nothing is required of
    // repeat_of.
    if (e.fate == contact_fate::repeat) {
      require(listing.repeat_of[k] == p.repeats, "plain: the entry a repeat repeats");
    }
  }
  require(points + repeats == counting, "points and repeats are the counting records");
  require(log.own_call == plain.own_call, "plain: the own call");
  require(log.month == plain.month && log.year == plain.year, "plain: month and year");
  require(log.earliest_date == plain.earliest_date && log.latest_date == plain.latest_date,
          "plain: the earliest and latest date");
  require(log.countable == plain.countable, "plain: countable");

  // The second log takes the same key and the same bytes, so its call numbers can be compared
  // directly with those of the first, without going through the text of the calls.
  stage_log unlisted(fuzz_key);
  read_adif_log(bytes, unlisted);
  require(unlisted.entries.size() == log.entries.size(), "unlisted: the same entries");
  for (std::size_t k = 0; k < log.entries.size(); ++k) {
    const stage_entry& a = log.entries[k];
    const stage_entry& b = unlisted.entries[k];
    require(a.call == b.call && a.mode == b.mode && a.fate == b.fate && a.reason == b.reason &&
                a.bonus_partner == b.bonus_partner && log.lines[k] == unlisted.lines[k],
            "unlisted: the same entries");
  }
  require(unlisted.own_call == log.own_call && unlisted.month == log.month &&
              unlisted.year == log.year && unlisted.earliest_date == log.earliest_date &&
              unlisted.latest_date == log.latest_date && unlisted.countable == log.countable,
          "unlisted: the same facts");
  return 0;
}
