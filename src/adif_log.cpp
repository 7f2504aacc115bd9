#include "adif_log.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <string>

namespace zubrika {

namespace {

constexpr std::size_t no_line = static_cast<std::size_t>(-1);

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_name_byte(char c) { return is_letter(c) || is_digit(c) || c == '_'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `name` is `word` (given in capitals) in any letter case.
bool is_named(std::string_view name, std::string_view word) {
  if (name.size() != word.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (upper(name[i]) != word[i]) return false;
  }
  return true;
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

// Reads the specifier whose `<` stands at `at`; false when none begins there. The
// bytes it looks at before failing are name bytes, digits, letters and colons, so
// a scan that goes on from the byte after `<` meets no `<` twice.
bool read_specifier(std::string_view bytes, std::size_t at, specifier& out) {
  const std::size_t size = bytes.size();
  std::size_t i = at + 1;
  while (i < size && is_name_byte(bytes[i])) ++i;
  if (i == at + 1 || i == size) return false;
  out.name = bytes.substr(at + 1, i - at - 1);
  if (bytes[i] == '>') {
    out.has_length = false;
    out.end = i + 1;
    out.length = 0;
    return true;
  }
  if (bytes[i] != ':') return false;
  const std::size_t digits = ++i;
  // A length beyond the file means the rest of the file: it is held to what is
  // left as its digits come, so that no count of digits can overflow it.
  std::size_t length = 0;
  for (; i < size && is_digit(bytes[i]); ++i) {
    const std::size_t left = size - i;
    const auto digit = static_cast<std::size_t>(bytes[i] - '0');
    length = length > left / 10 ? left : std::min(length * 10 + digit, left);
  }
  if (i == digits || i == size) return false;
  if (bytes[i] == ':') {
    const std::size_t type = ++i;
    while (i < size && is_letter(bytes[i])) ++i;
    if (i == type || i == size) return false;
  }
  if (bytes[i] != '>') return false;
  out.has_length = true;
  out.end = i + 1;
  out.length = std::min(length, size - out.end);
  return true;
}

// The fields read; every other field is passed over.
enum field : int { call_field, mode_field, date_field, station_field, operator_field, field_count };
constexpr std::string_view field_names[field_count] = {"CALL", "MODE", "QSO_DATE",
                                                       "STATION_CALLSIGN", "OPERATOR"};

int field_of(std::string_view name) {
  for (int f = 0; f < field_count; ++f) {
    if (is_named(name, field_names[f])) return f;
  }
  return field_count;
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
// increasing order, so that the whole file is counted once.
struct line_counter {
  std::string_view bytes;
  std::size_t counted = 0;
  std::size_t line = 0;

  std::size_t line_at(std::size_t at) {
    line += static_cast<std::size_t>(std::count(bytes.data() + counted, bytes.data() + at, '\n'));
    counted = at;
    return line;
  }
};

// Turns each closed record into its entry and keeps what the log states as a whole.
class record_reader {
 public:
  record_reader(stage_log& log, stage_listing* listing) : log_(log), listing_(listing) {}

  void close(const record& r) {
    const std::size_t index = log_.entries.size();
    stage_entry entry;
    std::size_t repeats = 0;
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
      listing_->shown_calls.push_back(r.held[call_field] ? r.value[call_field]
                                                         : std::string_view());
      listing_->repeat_of.push_back(repeats);
    }
  }

  void finish() {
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
      listing_->heading = " Format logu: ADIF, zaznamov: " + std::to_string(entries) + "\n";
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
  line_counter lines{bytes};
  record gathered;
  const char* const data = bytes.data();
  std::size_t at = 0;
  while (at < bytes.size()) {
    const void* found = std::memchr(data + at, '<', bytes.size() - at);
    if (found == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    specifier s;
    if (!read_specifier(bytes, at, s)) {
      ++at;  // a `<` that begins no specifier is text
      continue;
    }
    const std::size_t line = lines.line_at(at);
    // <EOR> and <EOH> close a record or drop the header whatever length they carry,
    // and take no value: the bytes after them are read as text.
    if (is_named(s.name, "EOR")) {
      if (gathered.first_line == no_line) gathered.first_line = line;
      reader.close(gathered);
      gathered = record();
      at = s.end;
      continue;
    }
    if (is_named(s.name, "EOH")) {
      gathered = record();
      at = s.end;
      continue;
    }
    if (!s.has_length) {  // no field
      at = s.end;
      continue;
    }
    if (gathered.first_line == no_line) gathered.first_line = line;
    const int f = field_of(s.name);
    if (f != field_count && !gathered.held[f]) {
      gathered.held[f] = true;
      gathered.value[f] = trimmed(bytes.substr(s.end, s.length));
      if (f == call_field) gathered.call_line = line;
    }
    at = s.end + s.length;
  }
  reader.finish();
}

}  // namespace zubrika
