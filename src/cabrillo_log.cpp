#include "cabrillo_log.h"

#include <cassert>
#include <string>
#include "letter_case.h"

#include "file_lines.h"

namespace zubrika {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

bool is_trimmed(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && is_trimmed(text[begin])) ++begin;
  while (end > begin && is_trimmed(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

char upper(char c) { return capital(c); }

// The next word of `text` from `at` on, and `at` moved past it; empty at the end.
std::string_view next_word(std::string_view text, std::size_t& at) {
  while (at < text.size() && is_blank_or_tab(text[at])) ++at;
  const std::size_t begin = at;
  while (at < text.size() && !is_blank_or_tab(text[at])) ++at;
  return text.substr(begin, at - begin);
}

// Calls each_read_line(index, line) for every line that a Cabrillo log holds:
// from the first START-OF-LOG: line to the first END-OF-LOG: line, both
// included; whatever a sender puts around them is no part of the log. `index`
// counts the lines of `body` from 0.
template <class EachReadLine>
void for_each_read_line(std::string_view body, EachReadLine each_read_line) {
  enum class part { before, inside, after };
  part where = part::before;
  std::size_t index = 0;
  for_each_line(body, [&](std::size_t begin, std::size_t next) {
    const std::size_t k = index++;
    if (where == part::after) return;
    const cabrillo_line line = split_cabrillo_line(line_between(body.data(), begin, next));
    if (where == part::before) {
      if (!line.tagged || !is_cabrillo_tag(line.tag, "START-OF-LOG")) return;
      where = part::inside;
    } else if (line.tagged && is_cabrillo_tag(line.tag, "END-OF-LOG")) {
      where = part::after;
    }
    each_read_line(k, line);
  });
}

bool is_contact_tag(const cabrillo_line& line) {
  return line.tagged && (is_cabrillo_tag(line.tag, "QSO") || is_cabrillo_tag(line.tag, "X-QSO"));
}

// A call counts with 4 to 17 bytes: the lengths of an SD log's call field.
constexpr std::size_t shortest_call = 4;
constexpr std::size_t longest_call = 17;
static_assert(longest_call <= word_table::longest_word, "every counting call is kept");

// For every call number, the first counting entry of that call in each mode
// (its index + 1; 0 while none): a later one of the same mode repeats it.
struct first_contacts {
  explicit first_contacts(std::size_t calls) {
    cw.reserve(calls + 1);
    ssb.reserve(calls + 1);
    cw.push_back(0);  // number 0 stands for no call
    ssb.push_back(0);
  }

  large_vector<std::size_t> cw;
  large_vector<std::size_t> ssb;

  std::size_t& of(std::uint32_t call, contact_mode mode) {
    if (call == cw.size()) {  // a new call: the table numbers them 1, 2, ...
      cw.push_back(0);
      ssb.push_back(0);
    }
    assert(call < cw.size());
    return mode == contact_mode::cw ? cw[call] : ssb[call];
  }
};

std::string month_of(std::string_view date) { return std::string(date.substr(5, 2)); }
std::string year_of(std::string_view date) { return std::string(date.substr(2, 2)); }

}  // namespace

cabrillo_line split_cabrillo_line(std::string_view line) {
  cabrillo_line out;
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return out;
  out.tagged = true;
  out.tag = trimmed(line.substr(0, colon));
  out.value = trimmed(line.substr(colon + 1));
  return out;
}

bool is_cabrillo_tag(std::string_view tag, std::string_view name) {
  return equals_in_any_case(tag, name);
}

cabrillo_contact read_cabrillo_contact(std::string_view value) {
  cabrillo_contact out;
  std::size_t at = 0;
  next_word(value, at);  // the frequency
  out.mode = next_word(value, at);
  out.date = next_word(value, at);
  const std::string_view time = next_word(value, at);
  // The exchange is counted first, for the call's place depends on its length.
  // Where its first words began is kept, so that a usual line is read once; one
  // of more words is walked again up to the call: any line costs at most two
  // reads of it and no memory.
  constexpr std::size_t kept_starts = 16;
  std::size_t starts[kept_starts];
  const std::size_t exchange_begin = at;
  std::size_t words = 0;
  for (std::string_view word; !(word = next_word(value, at)).empty(); ++words) {
    if (words < kept_starts) starts[words] = static_cast<std::size_t>(word.data() - value.data());
  }
  if (time.empty() || words < 2) return cabrillo_contact{};
  // An odd last word is the transmitter's number of a multi-transmitter entry.
  const std::size_t half = words / 2;
  if (half < kept_starts) {
    at = starts[half];
  } else {
    at = exchange_begin;
    for (std::size_t k = 0; k < half; ++k) next_word(value, at);
  }
  out.call = next_word(value, at);
  out.complete = true;
  return out;
}

contact_mode cabrillo_mode(std::string_view word) {
  if (equals_in_any_case(word, "CW")) return contact_mode::cw;
  if (equals_in_any_case(word, "PH") || equals_in_any_case(word, "SSB") ||
      equals_in_any_case(word, "USB") || equals_in_any_case(word, "LSB")) {
    return contact_mode::ssb;
  }
  return contact_mode::none;
}

void read_cabrillo_log(std::string_view bytes, stage_log& log, stage_listing* listing) {
  assert(log.entries.empty() && log.lines.empty() && log.calls.size() == 0);
  assert(listing == nullptr || (listing->shown_calls.empty() && listing->repeat_of.empty() &&
                                listing->blank_columns.empty()));
  log.format = log_format::cabrillo;
  const std::string_view body =
      bytes.substr(0, byte_order_mark.size()) == byte_order_mark ? bytes.substr(3) : bytes;

  // The contact lines counted first, so that every array is made once at its
  // size: the log's largest arrays are never copied while they grow.
  std::size_t contacts = 0;
  for_each_read_line(
      body, [&](std::size_t, const cabrillo_line& line) { contacts += is_contact_tag(line); });
  log.entries.reserve(contacts);
  log.lines.reserve(contacts);
  log.calls.expect(contacts);
  if (listing != nullptr) {
    listing->shown_calls.reserve(contacts);
    listing->repeat_of.reserve(contacts);
  }

  bool own_call_found = false;
  bool cw_found = false;
  std::string_view last_cw_date;
  std::string_view last_ssb_date;
  std::string_view earliest;
  std::string_view latest;
  first_contacts firsts(contacts);

  // The calls of the counting lines wait here and are numbered a batch at a
  // time: add_each asks the memory for each call's slot ahead of its turn,
  // where a table far larger than the caches would make every call wait for
  // it. (On the bench export of 1,000,000 contacts the table's lookups fell from
  // 21 % of the reader's time to 6 %.)
  struct waiting_call {
    std::size_t entry;
    std::string_view date;
    std::uint8_t size;
    char bytes[longest_call];
  };
  constexpr std::size_t batch = 256;
  waiting_call waiting[batch];
  std::uint32_t numbers[batch];
  std::size_t waiting_count = 0;
  // Numbers the waiting calls and gives their entries their fates, in file order.
  auto number_waiting = [&] {
    log.calls.add_each(
        waiting_count,
        [&](std::size_t i) { return std::string_view(waiting[i].bytes, waiting[i].size); },
        [&](std::size_t i, std::uint32_t number) { numbers[i] = number; });
    for (std::size_t i = 0; i < waiting_count; ++i) {
      const waiting_call& w = waiting[i];
      stage_entry& entry = log.entries[w.entry];
      entry.call = numbers[i];
      std::size_t& first = firsts.of(entry.call, entry.mode);
      if (first != 0) {
        entry.fate = contact_fate::repeat;
        if (listing != nullptr) listing->repeat_of[w.entry] = first - 1;
      } else {
        entry.fate = contact_fate::point;
        first = w.entry + 1;
        entry.bonus_partner = entry.mode == contact_mode::ssb;
      }
      if (earliest.empty() || w.date < earliest) earliest = w.date;
      if (latest.empty() || w.date > latest) latest = w.date;
    }
    waiting_count = 0;
  };

  bool end_found = false;
  bool power_found = false;
  bool contest_found = false;
  for_each_read_line(body, [&](std::size_t index, const cabrillo_line& line) {
    if (!line.tagged) return;
    const bool qso = is_cabrillo_tag(line.tag, "QSO");
    if (!qso && !is_cabrillo_tag(line.tag, "X-QSO")) {
      if (is_cabrillo_tag(line.tag, "END-OF-LOG")) end_found = true;
      if (!power_found && is_cabrillo_tag(line.tag, "CATEGORY-POWER")) {
        power_found = true;
        log.warnings.power = line.value.empty()                   ? stated_power::none
                             : is_cabrillo_tag(line.value, "QRP") ? stated_power::qrp
                                                                  : stated_power::other;
      }
      if (!contest_found && is_cabrillo_tag(line.tag, "CONTEST")) {
        contest_found = true;
        log.warnings.other_contest = std::string(other_contest(line.value));
      }
      if (!own_call_found && !line.value.empty() && is_cabrillo_tag(line.tag, "CALLSIGN")) {
        own_call_found = true;
        std::size_t at = 0;
        for (char c : next_word(line.value, at)) log.own_call += upper(c);
      }
      return;
    }
    const cabrillo_contact contact = read_cabrillo_contact(line.value);
    stage_entry entry;
    if (!qso) {
      entry.reason = no_contact_reason::left_out;
    } else if (!contact.complete) {
      entry.reason = no_contact_reason::incomplete;
    } else {
      const contact_mode mode = cabrillo_mode(contact.mode);
      if (mode == contact_mode::cw) {
        cw_found = true;
        last_cw_date = contact.date;
      } else if (mode == contact_mode::ssb) {
        last_ssb_date = contact.date;
      }
      if (mode != contact_mode::none) log.countable = true;
      const std::size_t size = contact.call.size();
      if (mode == contact_mode::none) {
        entry.reason = no_contact_reason::mode_not_counted;
      } else if (size < shortest_call || size > longest_call) {
        entry.reason = no_contact_reason::call_not_counted;
      } else {
        // Its call and fate come when its batch is numbered.
        entry.mode = mode;
        waiting_call& w = waiting[waiting_count++];
        w.entry = log.entries.size();
        w.date = contact.date;
        w.size = static_cast<std::uint8_t>(size);
        // Letter case means nothing in a Cabrillo call: kept in capitals.
        for (std::size_t i = 0; i < size; ++i) w.bytes[i] = upper(contact.call[i]);
      }
    }
    log.entries.push_back(entry);
    log.lines.push_back(index);
    if (listing != nullptr) {
      listing->shown_calls.push_back(contact.complete ? contact.call : std::string_view());
      listing->shown_modes.push_back(contact.complete ? contact.mode : std::string_view());
      listing->repeat_of.push_back(0);
    }
    if (waiting_count == batch) number_waiting();
  });
  number_waiting();
  // A log without its end mark was cut short: its last contacts may be missing.
  log.warnings.cut = !end_found;

  // The month and year of the stage: those of the last CW contact, else of the
  // last SSB contact, whether that one counts or not.
  const std::string_view stage_date = cw_found ? last_cw_date : last_ssb_date;
  if (stage_date.size() > 5) log.month = month_of(stage_date);
  if (stage_date.size() > 2) log.year = year_of(stage_date);
  log.earliest_date = std::string(earliest);
  log.latest_date = std::string(latest);

  if (listing == nullptr) return;
  const std::size_t count = log.entries.size();
  listing->first = count == 0 ? 1 : 0;
  listing->last = count == 0 ? 0 : count - 1;
  listing->blank_columns.assign(count, 0);
  listing->heading = " Format logu: Cabrillo";
  if (count == 0) {
    listing->heading += " (ziadne riadky QSO)\n";
  } else {
    listing->heading += " (riadky QSO: " + std::to_string(log.line_of(0) + 1) + "-" +
                        std::to_string(log.line_of(count - 1) + 1) + ")\n";
  }
}

}  // namespace zubrika
