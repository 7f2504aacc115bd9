// Fuzz target: the Cabrillo reader on any bytes. The stage log it makes (with a
// listing and without) is compared, entry by entry, with the plain reading of
// plain_cabrillo.h: every fate, mode, call, reason and bonus mark, the repeated
// entry, the call as written, the own call, month, year and contact dates; and
// the points and repeats together are the lines that count.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cabrillo_log.h"
#include "fuzz_support.h"
#include "plain_cabrillo.h"

namespace {

using namespace zubrika;
using namespace zubrika::fuzz;

// The words are those of the plain reading's reasons, compared where that reading says "none".
// Every reason without a case of its own, none included, becomes "other".
const char* reason_name(no_contact_reason reason) {
  switch (reason) {
    case no_contact_reason::mode_not_counted:
      return "mode";
    case no_contact_reason::call_not_counted:
      return "call";
    case no_contact_reason::incomplete:
      return "incomplete";
    case no_contact_reason::left_out:
      return "x-qso";
    default:
      return "other";
  }
}

// The plain model copies every line and trims a byte at a time: inputs beyond
// this size are checked on the invariants alone.
constexpr std::size_t plain_comparison_limit = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Half of the key follows the input's size, so inputs of different lengths are read under
  // different keys, while the same input gets the same key again when it is replayed. Both logs
  // below must share it.
  const hash_key key{0x0123456789abcdefULL, size};
  stage_log log(key);
  stage_listing listing;
  read_cabrillo_log(bytes, log, &listing);

  // Read without a listing: the same log.
  stage_log bare(key);
  read_cabrillo_log(bytes, bare);
  // This comes before the loop because the loop uses the first log's index on the second log's
  // entries.
  require(bare.entries.size() == log.entries.size(), "no listing: as many entries");
  for (std::size_t k = 0; k < log.entries.size(); ++k) {
    const stage_entry& a = log.entries[k];
    const stage_entry& b = bare.entries[k];
    require(a.call == b.call && a.mode == b.mode && a.fate == b.fate && a.reason == b.reason &&
                a.bonus_partner == b.bonus_partner && log.lines[k] == bare.lines[k],
            "no listing: the same entries");
  }
  require(bare.own_call == log.own_call && bare.month == log.month && bare.year == log.year &&
              bare.earliest_date == log.earliest_date && bare.latest_date == log.latest_date &&
              bare.countable == log.countable,
          "no listing: the same facts");

  // Invariants of any reading.
  const std::size_t count = log.entries.size();
  require(log.format == log_format::cabrillo, "the format is Cabrillo");
  require(log.lines.size() == count, "a line for every entry");
  require(listing.shown_calls.size() == count && listing.repeat_of.size() == count &&
              listing.blank_columns.size() == count,
          "listing: a place for every entry");
  // With no entries the range must be empty, that is last below first; count - 1 is evaluated only
  // when count is not 0, where it cannot wrap round.
  require(
      count == 0 ? listing.last < listing.first : listing.first == 0 && listing.last == count - 1,
      "listing: every entry shown");
  // The test for an empty heading comes first, because front() and back() may not be called on an
  // empty string.
  require(
      !listing.heading.empty() && listing.heading.front() == ' ' && listing.heading.back() == '\n',
      "listing: a heading line");
  require(listing.notices.empty(), "listing: no notices");
  std::size_t points = 0, repeats = 0, counting = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const stage_entry& e = log.entries[k];
    require(k == 0 || log.lines[k] > log.lines[k - 1], "entries in file order");
    require(listing.blank_columns[k] == 0, "listing: no blank columns");
    const std::string_view shown = listing.shown_calls[k];
    // Both ends of the view must lie within `bytes`, so a call copied elsewhere is refused even
    // when its text is right. Empty views are exempt, as they need not point anywhere in the log.
    require(shown.empty() || (shown.data() >= bytes.data() &&
                              shown.data() + shown.size() <= bytes.data() + bytes.size()),
            "listing: a shown call lies in the log's bytes");
    points += e.fate == contact_fate::point;
    repeats += e.fate == contact_fate::repeat;
    if (e.fate == contact_fate::point || e.fate == contact_fate::repeat) {
      // This count is used once more after the plain reading, which must find the same number of
      // counting lines.
      ++counting;
      require(e.mode != contact_mode::none && e.call != 0 && e.reason == no_contact_reason::none,
              "a counting entry has a mode and a call");
      require(e.bonus_partner == (e.fate == contact_fate::point && e.mode == contact_mode::ssb),
              "the SSB points are the bonus partners");
    } else {
      // Points and repeats were taken by the branch above, so no_contact is the one fate accepted
      // here; an entry with the fate `outside` would fail.
      require(e.fate == contact_fate::no_contact && e.reason != no_contact_reason::none,
              "an entry that does not count says why");
      require(e.call == 0 && e.mode == contact_mode::none && !e.bonus_partner,
              "an entry that does not count has no mode and no call");
    }
    if (e.fate == contact_fate::repeat) {
      const std::size_t of = listing.repeat_of[k];
      // Testing of < k first keeps the index within the entries before they are read. The entry
      // named must itself be a point: with a point at 0 and repeats of it at 2 and 5, the entry at
      // 5 may name 0 but not 2.
      require(of < k && log.entries[of].fate == contact_fate::point &&
                  log.entries[of].mode == e.mode && log.entries[of].call == e.call,
              "a repeat repeats an earlier point of its mode and call");
    }
  }
  require(points + repeats == counting, "points and repeats are the counting lines");
  require(log.month.size() <= 2 && log.year.size() <= 2, "month and year up to 2 characters");

  // Larger inputs stop here, after the invariants and the reading without a listing were checked.
  // The limit is 65536 bytes, and an input of exactly that size is still compared.
  if (size > plain_comparison_limit) return 0;
  const plain_cabrillo::result plain = plain_cabrillo::read(bytes);
  // Equal counts are needed before the loop below may use k on the plain entries.
  require(plain.entries.size() == count, "plain: as many entries");
  require(log.own_call == plain.own_call, "plain: the own call");
  require(log.month == plain.month && log.year == plain.year, "plain: month and year");
  require(log.earliest_date == plain.earliest && log.latest_date == plain.latest,
          "plain: the earliest and latest dates");
  require(log.countable == plain.countable, "plain: something to count");
  std::size_t plain_counting = 0;
  // Holds the highest call number met so far in the plain reading, for the check of the table's
  // size after the loop.
  std::size_t plain_calls = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const stage_entry& e = log.entries[k];
    const plain_cabrillo::entry& p = plain.entries[k];
    require(log.lines[k] == p.line, "plain: the entry's line");
    // Whatever is neither point nor repeat becomes "none"; the invariants above have already made
    // sure that this can only be no_contact.
    const char* fate = e.fate == contact_fate::point    ? "point"
                       : e.fate == contact_fate::repeat ? "repeat"
                                                        : "none";
    require(p.fate == fate, "plain: the fate");
    require(listing.shown_calls[k] == p.shown, "plain: the call as written");
    if (p.fate == "none") {
      require(p.reason == reason_name(e.reason), "plain: why no contact");
      // Nothing more is compared for such an entry: the first loop already required that it has no
      // mode, no call and no bonus mark.
      continue;
    }
    ++plain_counting;
    if (p.number > plain_calls) plain_calls = p.number;
    // Taking everything that is not CW for SSB is sound here, because a counting entry without a
    // mode was refused in the first loop.
    require(p.mode == (e.mode == contact_mode::cw ? "CW" : "SSB"), "plain: the mode");
    require(log.calls.text(e.call) == p.call, "plain: the call");
    // The numbers themselves must agree, not just the texts, so both readings have to number the
    // calls alike.
    require(e.call == p.number, "plain: the call's number");
    require(e.bonus_partner == p.bonus, "plain: the bonus partner");
    if (p.fate == "repeat") require(listing.repeat_of[k] == p.repeat_of, "plain: the repeated");
  }
  require(plain_counting == counting, "plain: the counting lines");
  // The highest number equals the table's size only if the numbers run from 1 without gaps and no
  // call was filed that does not count. Calls numbered 1, 2, 1 give a highest number of 2 and need
  // a table of 2 calls.
  require(log.calls.size() == plain_calls, "plain: the different calls");
  return 0;
}
