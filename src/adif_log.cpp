#include "adif_log.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <string>
#include "letter_case.h"

namespace zubrika {

namespace {

constexpr std::size_t no_line = static_cast<std::size_t>(-1);

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return capital(c); }

// Names are most of what the reader looks at: a table of their bytes takes one
// look per byte (the three tests took a fifth of the reading's instructions).
struct name_bytes {
  bool is[256] = {};
};
constexpr name_bytes make_name_bytes() {
  name_bytes table;
  for (int c = 0; c < 256; ++c) {
    table.is[c] =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  }
  return table;
}
constexpr name_bytes name_byte_table = make_name_bytes();
bool is_name_byte(char c) { return name_byte_table.is[static_cast<unsigned char>(c)]; }

// `name` is `word` (given in capitals) in any letter case.
bool is_named(std::string_view name, std::string_view word) {
  return equals_in_any_case(name, word);
}

bool is_edge_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Exporters pad values and break lines inside them; what stands at the ends is no
// part of a call, a mode or a date.
std::string_view trimmed(std::string_view value) {
  while (!value.empty() && is_edge_blank(value.front())) value.remove_prefix(1);
  while (!value.empty() && is_edge_blank(value.back())) value.remove_suffix(1);
  return value;
}

// A data specifier: `<NAME>`, `<NAME:LENGTH>` or `<NAME:LENGTH:TYPE>`.
struct specifier {
  std::string_view name;
  bool has_length = false;
  std::size_t end = 0;     // the byte after its `>`, where a value begins
  std::size_t length = 0;  // the value's bytes, at most those left in the file
};

// Reads the specifiers of one log's bytes.
class specifier_reader {
 public:
  explicit specifier_reader(std::string_view bytes) : bytes_(bytes), tenth_(bytes.size() / 10) {}

  // Reads the specifier whose `<` stands at `at`; false when none begins there.
  // The bytes it looks at before failing are name bytes, digits, letters and
  // colons, so a scan that goes on from the byte after `<` meets no `<` twice.
  bool read(std::size_t at, specifier& out) const {
    const std::size_t size = bytes_.size();
    std::size_t i = at + 1;
    while (i < size && is_name_byte(bytes_[i])) ++i;
    if (i == at + 1 || i == size) return false;
    out.name = bytes_.substr(at + 1, i - at - 1);
    if (bytes_[i] == '>') {
      out.has_length = false;
      out.end = i + 1;
      out.length = 0;
      return true;
    }
    if (bytes_[i] != ':') return false;
    const std::size_t digits = ++i;
    // The length is held at the file's size as its digits come: a longer one
    // means the rest of the file all the same, and no count of digits can
    // overflow it.
    std::size_t length = 0;
    for (; i < size && is_digit(bytes_[i]); ++i) {
      const auto digit = static_cast<std::size_t>(bytes_[i] - '0');
      length = length > tenth_ ? size : std::min(length * 10 + digit, size);
    }
    if (i == digits || i == size) return false;
    if (bytes_[i] == ':') {
      const std::size_t type = ++i;
      while (i < size && is_letter(bytes_[i])) ++i;
      if (i == type || i == size) return false;
    }
    if (bytes_[i] != '>') return false;
    out.has_length = true;
    out.end = i + 1;
    out.length = std::min(length, size - out.end);
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t tenth_;  // a tenth of the size, divided once: a length above it is too long
};

// The fields read, and the two ends; every other name is passed over.
enum field : int {
  call_field,
  mode_field,
  date_field,
  station_field,
  operator_field,
  contest_field,
  field_count
};
enum class name_kind { field, end_of_record, end_of_header, other };

// What a name is, and which field when it is one. Sorted by the name's size first:
// most names of an export are none of these, and are told so by their size or
// their first letters.
name_kind kind_of(std::string_view name, int& f) {
  switch (name.size()) {
    case 3:
      if (is_named(name, "EOR")) return name_kind::end_of_record;
      if (is_named(name, "EOH")) return name_kind::end_of_header;
      return name_kind::other;
    case 4:
      f = is_named(name, "CALL") ? call_field : is_named(name, "MODE") ? mode_field : field_count;
      break;
    case 8:
      f = is_named(name, "QSO_DATE")   ? date_field
          : is_named(name, "OPERATOR") ? operator_field
                                       : field_count;
      break;
    case 10:
      f = is_named(name, "CONTEST_ID") ? contest_field : field_count;
      break;
    case 16:
      f = is_named(name, "STATION_CALLSIGN") ? station_field : field_count;
      break;
    default:
      return name_kind::other;
  }
  return f != field_count ? name_kind::field : name_kind::other;
}

// What a record holds of the fields read: the first value of each (trimmed), noted
// as the fields come, so that a record of thousands of fields costs no search.
struct record {
  bool held[field_count] = {};
  std::string_view value[field_count];
  std::size_t call_line = 0;
  std::size_t first_line = no_line;  // its first field's, or its <EOR>'s
};

contact_mode mode_of(std::string_view word) {
  if (is_named(word, "CW")) return contact_mode::cw;
  if (is_named(word, "PH") || is_named(word, "SSB") || is_named(word, "USB") ||
      is_named(word, "LSB")) {
    return contact_mode::ssb;
  }
  return contact_mode::none;
}

bool is_counted_call(std::string_view call) {
  return call.size() >= 4 && call.size() <= 17 &&
         call.find_first_of(" \t") == std::string_view::npos;
}

std::string in_capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

// Counts the line feeds up to each position asked for, positions asked in
// increasing order, so that the whole file is counted once. It jumps from line
// feed to line feed (memchr): a look at every byte took a fifth of the reading.
class line_counter {
 public:
  explicit line_counter(std::string_view bytes)
      : end_(bytes.data() + bytes.size()), next_feed_(feed_from(bytes.data())) {}

  // The line (from 0) of the byte at `p`.
  std::size_t line_of(const char* p) {
    while (next_feed_ < p) {
      ++line_;
      next_feed_ = feed_from(next_feed_ + 1);
    }
    return line_;
  }

 private:
  const char* feed_from(const char* p) const {
    if (p == end_) return end_;  // memchr is not asked about no bytes (maybe no pointer)
    const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end_ - p));
    return feed != nullptr ? static_cast<const char*>(feed) : end_;
  }

  const char* end_;
  const char* next_feed_;  // the first line feed not yet counted, or end_
  std::size_t line_ = 0;
};

// Turns each closed record into its entry and keeps what the log states as a whole.
class record_reader {
 public:
  record_reader(stage_log& log, stage_listing* listing) : log_(log), listing_(listing) {}

  void close(const record& r) {
    const std::size_t index = log_.entries.size();
    stage_entry entry;
    std::size_t repeats = 0;
    if (index == 0 && r.held[contest_field])
      log_.warnings.other_contest = std::string(other_contest(r.value[contest_field]));
    if (station_.empty() && r.held[station_field]) station_ = r.value[station_field];
    if (operator_.empty() && r.held[operator_field]) operator_ = r.value[operator_field];
    if (!r.held[call_field] || !r.held[mode_field]) {
      entry.reason = no_contact_reason::incomplete;
    } else {
      const std::string_view call = r.value[call_field];
      const contact_mode mode = mode_of(r.value[mode_field]);
      if (mode == contact_mode::cw) {
        last_cw_date_ = r.value[date_field];
        cw_seen_ = true;
      } else if (mode == contact_mode::ssb) {
        last_ssb_date_ = r.value[date_field];
        ssb_seen_ = true;
      }
      if (mode == contact_mode::none) {
        entry.reason = no_contact_reason::mode_not_counted;
      } else if (!is_counted_call(call)) {
        entry.reason = no_contact_reason::call_not_counted;
      } else {
        char capitals[word_table::longest_word];
        for (std::size_t i = 0; i < call.size(); ++i) capitals[i] = upper(call[i]);
        entry.call = log_.calls.add(std::string_view(capitals, call.size()));
        entry.mode = mode;
        large_vector<std::size_t>& first = first_point_[mode == contact_mode::cw ? 0 : 1];
        if (first.size() <= entry.call) first.resize(std::size_t{entry.call} + 1, 0);
        if (first[entry.call] != 0) {
          entry.fate = contact_fate::repeat;
          repeats = first[entry.call] - 1;
        } else {
          entry.fate = contact_fate::point;
          first[entry.call] = index + 1;
          entry.bonus_partner = mode == contact_mode::ssb;
        }
        note_date(r.value[date_field]);
      }
    }
    log_.entries.push_back(entry);
    log_.lines.push_back(r.held[call_field] ? r.call_line : r.first_line);
    if (listing_ != nullptr) {
      listing_->shown_modes.push_back(r.held[mode_field] ? r.value[mode_field]
                                                         : std::string_view());
      listing_->shown_calls.push_back(r.held[call_field] ? r.value[call_field]
                                                         : std::string_view());
      listing_->repeat_of.push_back(repeats);
    }
  }

  // `cut`: fields gathered after the last <EOR>, which close no record.
  void finish(bool cut) {
    log_.warnings.cut = cut;
    log_.countable = cw_seen_ || ssb_seen_;
    log_.own_call = in_capitals(!station_.empty() ? station_ : operator_);
    const std::string_view date = cw_seen_ ? last_cw_date_ : last_ssb_date_;
    log_.month = std::string(date.substr(std::min<std::size_t>(4, date.size()), 2));
    log_.year = std::string(date.substr(std::min<std::size_t>(2, date.size()), 2));
    log_.earliest_date = std::string(earliest_);
    log_.latest_date = std::string(latest_);
    if (listing_ != nullptr) {
      const std::size_t entries = log_.entries.size();
      listing_->first = entries == 0 ? 1 : 0;
      listing_->last = entries == 0 ? 0 : entries - 1;
      listing_->blank_columns.assign(entries, 0);
      listing_->heading = " Format logu: ADIF (zaznamy: " + std::to_string(entries) + ")\n";
      listing_->notices.clear();
    }
  }

 private:
  void note_date(std::string_view date) {
    if (date.empty()) return;
    if (earliest_.empty() || date < earliest_) earliest_ = date;
    if (latest_.empty() || date > latest_) latest_ = date;
  }

  stage_log& log_;
  stage_listing* listing_;
  // The first non-empty STATION_CALLSIGN and OPERATOR of the records.
  std::string_view station_;
  std::string_view operator_;
  // The dates of the last contacts of each mode, counted or not.
  std::string_view last_cw_date_;
  std::string_view last_ssb_date_;
  bool cw_seen_ = false;
  bool ssb_seen_ = false;
  std::string_view earliest_;
  std::string_view latest_;
  // For each call number, per mode (CW, SSB): 1 + the entry that scored it, 0 while
  // none did. Repeats compare numbers, never calls with calls.
  large_vector<std::size_t> first_point_[2];
};

}  // namespace

void read_adif_log(std::string_view bytes, stage_log& log, stage_listing* listing) {
  assert(log.entries.empty() && log.lines.empty() && log.calls.size() == 0);
  log.format = log_format::adif;
  if (listing != nullptr) {
    listing->shown_calls.clear();
    listing->repeat_of.clear();
  }
  record_reader reader(log, listing);
  const specifier_reader specifiers(bytes);
  line_counter lines(bytes);
  record gathered;
  const char* const data = bytes.data();
  std::size_t at = 0;
  while (at < bytes.size()) {
    const void* found = std::memchr(data + at, '<', bytes.size() - at);
    if (found == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    specifier s;
    if (!specifiers.read(at, s)) {
      ++at;  // a `<` that begins no specifier is text
      continue;
    }
    int f = field_count;
    const name_kind kind = kind_of(s.name, f);
    // <EOR> and <EOH> close a record or drop the header whatever length they carry,
    // and take no value: the bytes after them are read as text. A specifier
    // without a length is no field.
    if (kind == name_kind::end_of_record || kind == name_kind::end_of_header || !s.has_length) {
      if (kind == name_kind::end_of_record) {
        if (gathered.first_line == no_line) gathered.first_line = lines.line_of(data + at);
        reader.close(gathered);
      }
      if (kind == name_kind::end_of_record || kind == name_kind::end_of_header) {
        gathered = record();
      }
      at = s.end;
      continue;
    }
    if (gathered.first_line == no_line) gathered.first_line = lines.line_of(data + at);
    if (kind == name_kind::field && !gathered.held[f]) {
      gathered.held[f] = true;
      gathered.value[f] = trimmed(bytes.substr(s.end, s.length));
      if (f == call_field) gathered.call_line = lines.line_of(data + at);
    }
    at = s.end + s.length;
  }
  reader.finish(gathered.first_line != no_line);
}

}  // namespace zubrika
