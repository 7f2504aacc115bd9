// The Cabrillo reading written the plain, slow way, from the rules' own words and
// sharing no code with the program's reader: the fuzz target compares the two.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zubrika::plain_cabrillo {

// Made for each QSO or X-QSO line between the log's start and end markers, counted or not; other
// lines make none, so an entry's index is not its line number.
struct entry {
  std::size_t line = 0;  // counted from 0
  std::string fate;      // "point", "repeat" or "none"
  std::string mode;      // "CW" or "SSB" for a point or a repeat, else ""
  std::string call;      // in capitals, for a point or a repeat, else ""
  std::string reason;    // "mode", "call", "incomplete" or "x-qso" when the fate is "none"
  // True only for an SSB point; a repeat or a CW point leaves it false.
  bool bonus = false;
  std::size_t repeat_of = 0;  // the entry a repeat repeats
  std::string shown;          // the call as written, "" when the line gives none
  // Belongs to the call and not the mode, so a call worked in CW and SSB has one number; 0 when
  // the contact does not count.
  unsigned number = 0;        // the call's number in the order calls first counted, from 1
};

struct result {
  std::string own_call, month, year, earliest, latest;
  bool countable = false;
  std::vector<entry> entries;
};

inline std::string capitals(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

// The CR is included, so trim also removes those left after the line splitting, which takes off
// just one.
inline bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

inline std::string trim(const std::string& text) {
  std::string out = text;
  while (!out.empty() && is_space(out.back())) out.pop_back();
  while (!out.empty() && is_space(out.front())) out.erase(0, 1);
  return out;
}

// Runs of blanks and tabs separate words and never give an empty one; the blank added to the text
// closes the last word.
inline std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

inline result read(std::string bytes) {
  // A UTF-8 byte order mark would otherwise become part of the first tag and hide a START-OF-LOG
  // there.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // Takes in a last line that has no line feed; text ending in a line feed gives no extra empty
  // line.
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }

  result r;
  bool started = false;
  bool own_found = false;
  std::string last_cw_date, last_ssb_date;
  bool cw_seen = false;
  std::map<std::pair<std::string, std::string>, std::size_t> first;  // (mode, call) -> entry
  std::map<std::string, unsigned> numbers;
  std::vector<std::string> dates;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // The first colon ends the tag, so later colons stay in the value.
    const std::size_t colon = lines[n].find(':');
    if (colon == std::string::npos) continue;
    const std::string tag = capitals(trim(lines[n].substr(0, colon)));
    const std::string value = trim(lines[n].substr(colon + 1));
    // Everything up to and including the START-OF-LOG line is passed over, so without that line
    // the result stays empty.
    if (!started) {
      started = tag == "START-OF-LOG";
      continue;
    }
    if (tag == "END-OF-LOG") break;
    // The first CALLSIGN with a value wins. As the trimmed value is not empty, words_of gives at
    // least one word.
    if (tag == "CALLSIGN" && !own_found && !value.empty()) {
      own_found = true;
      r.own_call = capitals(words_of(value)[0]);
    }
    if (tag != "QSO" && tag != "X-QSO") continue;
    entry e;
    e.line = n;
    e.fate = "none";
    std::vector<std::string> words = words_of(value);
    const bool complete = words.size() >= 6;
    if (complete) {
      // The words after the first four are two equal halves, sent and received, and the second
      // begins with the other station's call. In "7000 CW 2024-03-15 0700 AB1CD 599 XX1YY 599"
      // there are four, and index 2 is XX1YY. An odd last word is dropped first, so a ninth word
      // changes nothing.
      std::vector<std::string> exchange(words.begin() + 4, words.end());
      if (exchange.size() % 2 == 1) exchange.pop_back();
      e.shown = exchange[exchange.size() / 2];
    }
    // Tested first, so an X-QSO line never gets another reason and sets no mode, date or call
    // number.
    if (tag == "X-QSO") {
      e.reason = "x-qso";
    } else if (!complete) {
      e.reason = "incomplete";
    } else {
      const std::string mode_word = capitals(words[1]);
      std::string mode;
      if (mode_word == "CW") mode = "CW";
      if (mode_word == "PH" || mode_word == "SSB" || mode_word == "USB" || mode_word == "LSB") {
        mode = "SSB";
      }
      if (mode == "CW") {
        cw_seen = true;
        // Set before the call is checked, so a contact refused for its call still counts for the
        // log's date and for countable.
        last_cw_date = words[2];
      }
      if (mode == "SSB") last_ssb_date = words[2];
      if (mode != "") r.countable = true;
      const std::string call = capitals(e.shown);
      if (mode == "") {
        e.reason = "mode";
      } else if (call.size() < 4 || call.size() > 17) {
        e.reason = "call";
      } else {
        e.mode = mode;
        e.call = call;
        if (numbers.count(call) == 0) {
          // The size is read before the call is inserted, so the first call gets 1.
          const unsigned next = static_cast<unsigned>(numbers.size() + 1);
          numbers[call] = next;
        }
        e.number = numbers[call];
        if (first.count({mode, call}) != 0) {
          e.fate = "repeat";
          e.repeat_of = first[{mode, call}];
        } else {
          e.fate = "point";
          // The entry is pushed at the end of this pass, so the present size is the index it will
          // have.
          first[{mode, call}] = r.entries.size();
          e.bonus = mode == "SSB";
        }
        // Repeats add their dates as well as points; refused contacts do not.
        dates.push_back(words[2]);
      }
    }
    r.entries.push_back(e);
  }
  const std::string date = cw_seen ? last_cw_date : last_ssb_date;
  // "2024-03-15" gives month "03" and year "24"; the size tests keep substr from starting beyond
  // the end, which would throw.
  if (date.size() >= 6) r.month = date.substr(5, 2);
  if (date.size() >= 3) r.year = date.substr(2, 2);
  // Text comparison puts dates written YYYY-MM-DD in order of time; with no counted contact both
  // ends stay "".
  for (const std::string& d : dates) {
    if (r.earliest.empty() || d < r.earliest) r.earliest = d;
    if (r.latest.empty() || d > r.latest) r.latest = d;
  }
  return r;
}

}  // namespace zubrika::plain_cabrillo
