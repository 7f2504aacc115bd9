// The rules of reading an ADIF export, written the plain slow way for the fuzz target
// to compare the reader with: first every specifier and its value, then the records,
// then each record's fate. Shares nothing with the reader on purpose.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zubrika::plain {

// One entry is made for each record that an <EOR> closes, in file order, so an entry's index is
// also its record's index.
struct adif_entry {
  std::size_t line = 0;  // counted from 0
  // "point", "repeat", "incomplete", "mode not counted", "call not counted"
  std::string fate;
  std::string mode;         // "CW" or "SSB" for a point or a repeat, else ""
  std::string call;         // a point's or a repeat's call in capitals, else ""
  std::string shown_call;   // CALL's value, trimmed, as written; "" without CALL
  // Index 0 is a real entry too, so this means something only when fate is "repeat".
  std::size_t repeats = 0;  // the entry a repeat repeats
};

struct adif_result {
  std::vector<adif_entry> entries;
  std::string own_call;
  std::string month;
  std::string year;
  std::string earliest_date;
  std::string latest_date;
  // Depends on the mode alone: a log with a CW contact whose call is not counted is still
  // countable.
  bool countable = false;
};

namespace adif_detail {

inline bool letter(char c) { return ('a' <= c && c <= 'z') || ('A' <= c && c <= 'Z'); }
inline bool digit(char c) { return '0' <= c && c <= '9'; }

// Changes ASCII a to z only, whatever the locale; other bytes, such as those of UTF-8 letters,
// pass through.
inline std::string capitals(std::string text) {
  for (char& c : text) {
    if ('a' <= c && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

inline std::string trim(std::string text) {
  const std::string blanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

struct token {
  std::string name;  // in capitals
  // Tells <CALL:0>, a field with an empty value, from <CALL>, which records_of ignores.
  bool has_length = false;
  std::string value;
  // The line of the opening '<', even when the value runs over several lines.
  std::size_t line = 0;
};

// Every data specifier of the text, in order, with its value.
inline std::vector<token> tokens_of(const std::string& text) {
  std::vector<token> tokens;
  std::size_t line = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      if (text[i] == '\n') ++line;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    std::string name;
    while (j < text.size() && (letter(text[j]) || digit(text[j]) || text[j] == '_')) {
      name += text[j++];
    }
    bool matched = false;
    token t;
    t.name = capitals(name);
    t.line = line;
    std::size_t after = 0;
    std::string digits;
    if (!name.empty() && j < text.size() && text[j] == '>') {
      matched = true;
      after = j + 1;
    } else if (!name.empty() && j < text.size() && text[j] == ':') {
      // With a colon after the name, the accepted forms are <NAME:digits> and
      // <NAME:digits:letters>; <CALL:> and <CALL:5:> are plain text.
      std::size_t k = j + 1;
      while (k < text.size() && digit(text[k])) digits += text[k++];
      if (!digits.empty() && k < text.size() && text[k] == ':') {
        std::size_t type_start = ++k;
        while (k < text.size() && letter(text[k])) ++k;
        if (k == type_start) k = text.size();  // no type letter: no specifier
      }
      if (!digits.empty() && k < text.size() && text[k] == '>') {
        matched = true;
        t.has_length = true;
        after = k + 1;
      }
    }
    if (!matched) {
      // Steps past the '<' only, so a specifier that begins inside the rejected text is still
      // found: <<CALL:5> gives CALL.
      ++i;
      continue;
    }
    // The two markers carry no data, so a length written on them is dropped and reading goes on
    // right after the '>'.
    if (t.has_length && t.name != "EOR" && t.name != "EOH") {
      // The length as text without its leading zeros, compared by its size first.
      std::size_t nonzero = digits.find_first_not_of('0');
      // With 12 bytes left, "0007" becomes "7" and is taken as it is, while "99" is as long as
      // "12" but greater, so the value is the 12 bytes. Only a number no greater than what is left
      // reaches stoull, so a length of any number of digits cannot overflow it.
      std::string significant = nonzero == std::string::npos ? "0" : digits.substr(nonzero);
      std::size_t left = text.size() - after;
      std::string left_text = std::to_string(left);
      bool beyond = significant.size() > left_text.size() ||
                    (significant.size() == left_text.size() && significant > left_text);
      std::size_t length = beyond ? left : std::stoull(significant);
      t.value = text.substr(after, length);
      // The main loop never visits the value's bytes, so their line feeds are counted here to keep
      // later line numbers right.
      for (char c : t.value) {
        if (c == '\n') ++line;
      }
      after += length;
    }
    tokens.push_back(t);
    // Jumps over the value, so a '<' inside it never starts a specifier.
    i = after;
  }
  return tokens;
}

// Holds the first value of each name; a later field of the same name in the record changes
// nothing.
struct record {
  std::map<std::string, std::string> first_values;  // a name's first value
  std::map<std::string, std::size_t> first_lines;
  std::size_t line = 0;  // the first field's, else the closing <EOR>'s
  bool has_field = false;
};

// Gathers fields into one open record until a marker comes. Fields still open at the end of the
// text make no record.
inline std::vector<record> records_of(const std::vector<token>& tokens) {
  std::vector<record> records;
  record open;
  for (const token& t : tokens) {
    if (t.name == "EOR") {
      // An <EOR> with no field before it still makes a record, which read_adif reports as
      // incomplete.
      if (!open.has_field) open.line = t.line;
      records.push_back(open);
      open = record();
    } else if (t.name == "EOH") {
      // Whatever was gathered before an <EOH> is header and is dropped; records already closed
      // stay.
      open = record();
    } else if (t.has_length) {
      if (!open.has_field) open.line = t.line;
      open.has_field = true;
      // emplace leaves an existing name alone, which keeps the first value; the line below does
      // the same for its line number.
      open.first_values.emplace(t.name, t.value);
      open.first_lines.emplace(t.name, t.line);
    }
  }
  return records;
}

}  // namespace adif_detail

// Works in passes over the closed records: first the log's own call, then each record's fate, with
// the dates noted on the way, and last the month and year.
inline adif_result read_adif(const std::string& text) {
  using namespace adif_detail;
  adif_result result;
  const std::vector<record> records = records_of(tokens_of(text));
  // Gives "" both for a missing field and for a blank one; where the difference matters, holds is
  // asked instead.
  auto value = [](const record& r, const std::string& name) {
    auto at = r.first_values.find(name);
    return at == r.first_values.end() ? std::string() : trim(at->second);
  };
  auto holds = [](const record& r, const std::string& name) {
    return r.first_values.count(name) != 0;
  };

  for (const record& r : records) {
    if (result.own_call.empty() && !value(r, "STATION_CALLSIGN").empty()) {
      result.own_call = capitals(value(r, "STATION_CALLSIGN"));
    }
  }
  // A second pass, so that a STATION_CALLSIGN in any record wins over an OPERATOR in an earlier
  // one.
  for (const record& r : records) {
    if (result.own_call.empty() && !value(r, "OPERATOR").empty()) {
      result.own_call = capitals(value(r, "OPERATOR"));
    }
  }

  std::map<std::pair<std::string, std::string>, std::size_t> first_point;
  std::string last_cw_date;
  std::string last_ssb_date;
  bool any_cw = false;
  bool any_ssb = false;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const record& r = records[k];
    adif_entry e;
    e.line = holds(r, "CALL") ? r.first_lines.at("CALL") : r.line;
    e.shown_call = value(r, "CALL");
    // A CALL or MODE that is present but blank is not incomplete; it goes on and fails the mode or
    // the call rule below.
    if (!holds(r, "CALL") || !holds(r, "MODE")) {
      e.fate = "incomplete";
    } else {
      std::string mode = capitals(value(r, "MODE"));
      if (mode == "CW") {
        any_cw = true;
        // Noted before the call is checked, so a contact whose call is not counted still sets the
        // date. A missing QSO_DATE sets it to "", replacing an earlier one.
        last_cw_date = value(r, "QSO_DATE");
      } else if (mode == "PH" || mode == "SSB" || mode == "USB" || mode == "LSB") {
        mode = "SSB";
        any_ssb = true;
        last_ssb_date = value(r, "QSO_DATE");
      } else {
        mode = "";
      }
      const std::string call = e.shown_call;
      bool call_counts = call.size() >= 4 && call.size() <= 17 &&
                         call.find(' ') == std::string::npos &&
                         call.find('\t') == std::string::npos;
      // The mode is tested first, so a record that fails on both is reported for its mode.
      if (mode.empty()) {
        e.fate = "mode not counted";
      } else if (!call_counts) {
        e.fate = "call not counted";
      } else {
        e.mode = mode;
        e.call = capitals(call);
        // The mode is part of the key: ab1cd and AB1CD in CW are a point and a repeat, while AB1CD
        // in SSB is a point of its own.
        auto key = std::make_pair(e.call, mode);
        if (first_point.count(key) != 0) {
          e.fate = "repeat";
          // The map keeps the first point's index, so a third contact names the first one and not
          // the second.
          e.repeats = first_point[key];
        } else {
          e.fate = "point";
          first_point[key] = k;
        }
        // Points and repeats both widen the date range. The dates are compared as text, which for
        // YYYYMMDD is the order of time.
        const std::string date = value(r, "QSO_DATE");
        if (!date.empty()) {
          if (result.earliest_date.empty() || date < result.earliest_date) {
            result.earliest_date = date;
          }
          if (result.latest_date.empty() || date > result.latest_date) result.latest_date = date;
        }
      }
    }
    result.entries.push_back(e);
  }
  result.countable = any_cw || any_ssb;
  // Any CW contact makes the last CW date decide, even when SSB contacts follow it.
  const std::string date = any_cw ? last_cw_date : last_ssb_date;
  // "20240315" gives month "03" and year "24"; "2024" is too short for a month and gives the year
  // only.
  if (date.size() > 4) result.month = date.substr(4, 2);
  if (date.size() > 2) result.year = date.substr(2, 2);
  return result;
}

}  // namespace zubrika::plain
