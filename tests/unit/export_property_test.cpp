// One stage's contacts written three ways, as an SD log, as a contest logger's
// Cabrillo export and as a logbook's ADIF export: whichever the program reads, the
// evaluation must come to the same tally. Hundreds of such stages are drawn from a
// fixed sequence, so a failure names a log that comes back on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "adif_log.h"
#include "cabrillo_log.h"
#include "evaluation.h"
#include "keyed_hash.h"
#include "sd_log.h"
#include "stage_log.h"
#include "tally.h"

namespace zubrika {
namespace {

// A small generator of its own, not <random>'s distributions: those differ between
// standard libraries, and these logs must be the same on every platform.
class draws {
 public:
  explicit draws(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  // True about `percent` times in a hundred.
  bool chance(unsigned percent) { return below(100) < percent; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[below(from.size())];
  }

 private:
  std::uint64_t state_;
};

// One contact of the stage, in the SD log's terms.
struct contact {
  bool cw = true;
  std::string call;  // capitals, 4 to 17 bytes
  std::string when;  // month, year, day, hour, minute: "MMYYDDHHmm"
};

struct stage {
  std::string own_call;  // empty: the log states none
  bool qrp = false;
  std::vector<contact> contacts;  // CW first, then SSB
};

const std::vector<std::string> home_prefixes = {"OK1", "OK2", "OM3", "OM5", "OM8", "OL7", "OL5"};
const std::vector<std::string> foreign_prefixes = {"DL1", "S52", "HA5", "SP9", "9A2", "YU1",
                                                   "G4",  "F5",  "I2",  "OE3", "K1",  "YO2"};
const std::vector<std::string> call_endings = {"/P", "/M", "/MM", "/QRP", "/P/QRP"};

std::string letters_from(draws& d, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += static_cast<char>('A' + d.below(26));
  return out;
}

// A call of 4 to `longest` bytes. SD markers ("05O", "15O") never stand inside one,
// so that a block's edges are only where the log puts them.
std::string drawn_call(draws& d, bool home, std::size_t longest) {
  for (;;) {
    std::string call = d.pick(home ? home_prefixes : foreign_prefixes);
    call += letters_from(d, 1 + d.below(3));
    if (d.chance(30)) call += d.pick(call_endings);
    if (d.chance(4)) call += letters_from(d, 17);  // as long as a call may be
    if (call.size() > longest) call.resize(longest);
    while (call.size() < 4) call += letters_from(d, 1);
    if (call.find("05O") == std::string::npos && call.find("15O") == std::string::npos) {
      return call;
    }
  }
}

// "MMYYDDHHmm": mostly the stage's month, now and then a contact of another one,
// so that the stage's month is the one that the last CW contact carries.
std::string drawn_when(draws& d, const std::string& month_year) {
  auto two = [](std::size_t n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
  std::string my = month_year;
  if (d.chance(12)) my = two(1 + d.below(12)) + two(d.below(30));
  return my + two(1 + d.below(28)) + two(d.below(24)) + two(d.below(60));
}

// A call that an SD block may begin or end with: a home call short enough that
// the date stands in its columns (16 on).
std::string marker_call(draws& d, const std::vector<std::string>& pool) {
  for (int tries = 0; tries < 8; ++tries) {
    const std::string& call = d.pick(pool);
    if (call[0] == 'O' && call.size() <= 13) return call;
  }
  return drawn_call(d, true, 13);
}

std::vector<contact> drawn_block(draws& d, bool cw, std::size_t count,
                                 const std::vector<std::string>& pool,
                                 const std::string& month_year) {
  std::vector<contact> block;
  for (std::size_t i = 0; i < count; ++i) {
    const bool edge = i == 0 || i + 1 == count;
    block.push_back({cw, edge ? marker_call(d, pool) : d.pick(pool), drawn_when(d, month_year)});
  }
  return block;
}

const std::vector<std::string> own_calls = {"OM3ABC",  "OM3AB/P",    "OK1KZ", "OL7Q",
                                            "OM5MF/M", "OK2PBG/QRP", "OM8AW", "OK1DXM/MM"};

stage drawn_stage(draws& d) {
  stage s;
  s.own_call = d.chance(5) ? std::string() : d.pick(own_calls);
  s.qrp = d.chance(30);
  // A small pool, so that calls repeat within a mode and recur in the other one.
  std::vector<std::string> pool;
  const std::size_t pool_size = 2 + d.below(d.chance(50) ? 8 : 40);
  for (std::size_t i = 0; i < pool_size; ++i) pool.push_back(drawn_call(d, d.chance(60), 17));
  const std::string month_year =
      std::string(d.chance(50) ? "05" : "11") + (d.chance(50) ? "08" : "24");
  const unsigned shape = static_cast<unsigned>(d.below(10));
  const bool with_cw = shape != 0;   // a log of SSB alone now and then
  const bool with_ssb = shape != 1;  // and one of CW alone
  if (with_cw) s.contacts = drawn_block(d, true, 1 + d.below(30), pool, month_year);
  if (with_ssb) {
    for (contact& c : drawn_block(d, false, 1 + d.below(30), pool, month_year)) {
      s.contacts.push_back(std::move(c));
    }
  }
  return s;
}

// --- The three writers ---------------------------------------------------------

std::string sd_log_of(const stage& s, draws& d) {
  const std::string end = d.chance(70) ? "\r\n" : "\n";
  std::string out = "SD contest log   TAVU   CW+SSB" + end;
  std::string own = s.own_call.empty() ? "-" : s.own_call;
  own.resize(std::max<std::size_t>(own.size() + 1, 11), ' ');
  out += own + (s.qrp ? "QRP" : "QRO") + "   JN88NE" + end;
  std::size_t serial = 1;
  for (const contact& c : s.contacts) {
    std::string line = (c.cw ? "05" : "15") + c.call + " ";
    while (line.size() < 16) line += ' ';
    const std::string number = std::to_string(1000 + serial++).substr(1);
    line += c.when + (c.cw ? " 599 " : " 59  ") + number + (c.cw ? " 599 " : " 59  ") + "014";
    out += line + end;
  }
  return out;
}

std::string date_dashed(const std::string& when) {
  return "20" + when.substr(2, 2) + "-" + when.substr(0, 2) + "-" + when.substr(4, 2);
}
std::string date_plain(const std::string& when) {
  return "20" + when.substr(2, 2) + when.substr(0, 2) + when.substr(4, 2);
}
std::string time_of(const std::string& when) { return when.substr(6, 4); }

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// In capitals, in small letters or as the exporter typed it.
std::string any_case(draws& d, const std::string& text, unsigned percent_lower) {
  if (!d.chance(percent_lower)) return text;
  if (d.chance(50)) return lower(text);
  std::string out = text;
  out[0] = static_cast<char>(lower(out.substr(0, 1))[0]);
  return out;
}

std::string blanks(draws& d) {
  if (d.chance(85)) return " ";
  return d.chance(50) ? std::string(1 + d.below(4), ' ') : "\t";
}

std::string padded(std::string word, std::size_t width) {
  word.resize(std::max(word.size() + 1, width), ' ');
  return word;
}

const std::vector<std::pair<std::string, std::string>> cabrillo_header = {
    {"CONTEST", "TAVU"},
    {"CATEGORY-OPERATOR", "SINGLE-OP"},
    {"CATEGORY-MODE", "MIXED"},
    {"CATEGORY-POWER", "LOW"},
    {"CATEGORY-BAND", "80M"},
    {"CLAIMED-SCORE", "120"},
    {"OPERATORS", "OM3ABC OM3KFF"},
    {"NAME", "Stanica klubu"},
    {"ADDRESS", "Hlavna 1"},
    {"GRID-LOCATOR", "JN88NE"},
    {"CREATED-BY", "Logger 5.2: export"},
    {"SOAPBOX", "QSO: neboli ziadne problemy"},
};

const std::vector<std::string> other_ssb_words = {"SSB", "USB", "LSB"};

std::string cabrillo_of(const stage& s, draws& d) {
  const std::string end = d.chance(50) ? "\r\n" : "\n";
  const unsigned tag_lower = d.chance(20) ? 60 : 0;
  const bool transmitter = d.chance(20);
  const unsigned call_lower = d.chance(15) ? 50 : 0;
  std::string out = d.chance(10) ? "\xEF\xBB\xBF" : "";
  out += any_case(d, "START-OF-LOG", tag_lower) + ": 3.0" + end;
  std::vector<std::string> header;
  for (const auto& [tag, value] : cabrillo_header) {
    if (d.chance(50)) header.push_back(any_case(d, tag, tag_lower) + ":" + blanks(d) + value);
  }
  const std::size_t own_at = d.below(header.size() + 1);
  if (!s.own_call.empty()) {
    header.insert(
        header.begin() + static_cast<std::ptrdiff_t>(own_at),
        any_case(d, "CALLSIGN", tag_lower) + ":" + blanks(d) + any_case(d, s.own_call, call_lower));
  }
  for (const std::string& line : header) out += line + end;
  const std::string sent = s.own_call.empty() ? "N0CALL" : s.own_call;
  std::size_t serial = 1;
  auto qso_line = [&](const std::string& tag, const std::string& mode, const contact& c) {
    const std::string freq = c.cw ? "3535" : "3745";
    const std::string number = std::to_string(1000 + serial++).substr(1);
    const std::string rst = c.cw ? "599" : "59";
    std::string line = any_case(d, tag, tag_lower) + ":" + blanks(d) + padded(freq, 6) +
                       padded(mode, 3) + date_dashed(c.when) + blanks(d) + time_of(c.when) +
                       blanks(d) + padded(any_case(d, sent, call_lower), 14) + padded(rst, 4) +
                       number + blanks(d) + padded(any_case(d, c.call, call_lower), 14) +
                       padded(rst, 4) + "014";
    if (transmitter) line += blanks(d) + (d.chance(50) ? "0" : "1");
    if (d.chance(5)) line += blanks(d);
    return line;
  };
  for (const contact& c : s.contacts) {
    // Lines that count nothing: a contact left out by the logger, one of another mode.
    if (d.chance(4))
      out += qso_line("X-QSO", c.cw ? "CW" : "PH", contact{c.cw, drawn_call(d, true, 17), c.when}) +
             end;
    if (d.chance(4))
      out += qso_line("QSO", d.chance(50) ? "RY" : "FM",
                      contact{c.cw, drawn_call(d, true, 17), c.when}) +
             end;
    const std::string mode = c.cw ? "CW" : d.chance(80) ? "PH" : d.pick(other_ssb_words);
    out += qso_line("QSO", any_case(d, mode, 10), c) + end;
  }
  out += any_case(d, "END-OF-LOG", tag_lower) + ":";
  if (d.chance(30)) {
    // A mail's closing after the log, no part of it.
    out += end + "QSO: 3535 CW 2030-12-31 2359 " + sent + " 599 999 OK9ZZZ 599 999" + end +
           "CALLSIGN: OK9ZZZ" + end + "-- " + end;
  } else if (d.chance(70)) {
    out += end;
  }
  return out;
}

// One ADIF field: `<NAME:LENGTH>value`, perhaps with a type, the value perhaps
// padded within its length.
std::string adif_field(draws& d, const std::string& name, std::string value, unsigned name_lower) {
  if (d.chance(5)) value = " " + value + "  ";
  std::string out = "<" + any_case(d, name, name_lower) + ":" + std::to_string(value.size());
  if (d.chance(15)) out += d.chance(50) ? ":S" : ":s";
  return out + ">" + value;
}

std::string adif_of(const stage& s, draws& d) {
  const std::string end = d.chance(50) ? "\r\n" : "\n";
  const unsigned name_lower = d.chance(25) ? 50 : 0;
  const bool field_per_line = d.chance(40);
  const unsigned call_lower = d.chance(15) ? 50 : 0;
  // Where the own call stands: STATION_CALLSIGN in every record, or only in a club
  // station's OPERATOR... or STATION_CALLSIGN with another OPERATOR beside it.
  const unsigned own_place = static_cast<unsigned>(d.below(10));
  std::string out = "ADIF export" + end;
  if (d.chance(60)) out += adif_field(d, "ADIF_VER", "3.1.4", name_lower) + end;
  if (d.chance(60)) out += adif_field(d, "PROGRAMID", "Logbook", name_lower) + end;
  // A header's field is no contact, whatever its name.
  if (d.chance(15)) out += adif_field(d, "CALL", "OK9ZZZ", name_lower) + end;
  out += (d.chance(50) ? "<EOH>" : "<eoh>") + end;
  std::size_t serial = 1;
  auto record = [&](const contact& c, const std::string& mode) {
    std::vector<std::string> fields = {
        adif_field(d, "CALL", any_case(d, c.call, call_lower), name_lower),
        adif_field(d, "MODE", mode, name_lower),
        adif_field(d, "QSO_DATE", date_plain(c.when), name_lower),
        adif_field(d, "TIME_ON", time_of(c.when), name_lower),
        adif_field(d, "BAND", "80m", name_lower),
        adif_field(d, "RST_SENT", c.cw ? "599" : "59", name_lower),
        adif_field(d, "STX", std::to_string(serial++), name_lower),
    };
    if (d.chance(30)) fields.push_back(adif_field(d, "FREQ", c.cw ? "3.535" : "3.745", name_lower));
    if (!c.cw && d.chance(50)) fields.push_back(adif_field(d, "SUBMODE", "USB", name_lower));
    if (!s.own_call.empty()) {
      const std::string own = any_case(d, s.own_call, call_lower);
      if (own_place == 0) {
        fields.push_back(adif_field(d, "OPERATOR", own, name_lower));
      } else {
        fields.push_back(adif_field(d, "STATION_CALLSIGN", own, name_lower));
        if (own_place == 1) fields.push_back(adif_field(d, "OPERATOR", "OM3KFF", name_lower));
      }
    }
    for (std::size_t i = fields.size(); i > 1; --i) std::swap(fields[i - 1], fields[d.below(i)]);
    std::string text;
    for (const std::string& f : fields) text += f + (field_per_line ? end : blanks(d));
    return text + (d.chance(50) ? "<EOR>" : "<eor>") + end;
  };
  for (const contact& c : s.contacts) {
    if (d.chance(4)) out += record(contact{c.cw, drawn_call(d, false, 17), c.when}, "FT8");
    out += record(c, any_case(d, c.cw ? "CW" : "SSB", 10));
  }
  return out;
}

// --- Reading and comparing -----------------------------------------------------

const hash_key key{0x0123456789abcdefULL, 0xfedcba9876543210ULL};

template <class Reader>
tally evaluated(const std::string& bytes, bool qrp, Reader read, bool& countable) {
  stage_log log(key);
  read(bytes, log);
  tally t;
  countable = log.countable;
  if (countable) evaluate_stage(log, qrp, t);
  return t;
}

// The fields in which two tallies differ, each with both values.
std::string differences(const tally& a, const tally& b) {
  std::string out;
  auto compare = [&](const char* name, const std::string& x, const std::string& y) {
    if (x != y) out += std::string("  ") + name + ": '" + x + "' / '" + y + "'\n";
  };
  auto number = [](std::int32_t n) { return std::to_string(n); };
  compare("cw_points", number(a.cw_points), number(b.cw_points));
  compare("ssb_points", number(a.ssb_points), number(b.ssb_points));
  compare("cw_dupes", number(a.cw_dupes), number(b.cw_dupes));
  compare("ssb_dupes", number(a.ssb_dupes), number(b.ssb_dupes));
  compare("bonus_points", number(a.bonus_points), number(b.bonus_points));
  compare("multiplier_count", number(a.multiplier_count), number(b.multiplier_count));
  compare("category", number(a.category), number(b.category));
  compare("bonus_list", a.bonus_list, b.bonus_list);
  compare("missing_letters", a.missing_letters, b.missing_letters);
  compare("own_call", a.own_call, b.own_call);
  compare("month", a.month, b.month);
  compare("year", a.year, b.year);
  compare("category_text", a.category_text, b.category_text);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const std::string name = std::string("multiplier ") + letters[i];
    compare(name.c_str(), a.multiplier_buckets[i], b.multiplier_buckets[i]);
  }
  return out;
}

// What the drawn stages reached, so that the property is seen to be tested on the
// cases that matter and not only on logs where nothing happens.
struct reached {
  bool cw_repeat = false, ssb_repeat = false, bonus = false, qrp = false;
  bool no_own_call = false, ssb_alone = false, cw_alone = false;
  // The last contact is SSB and of another month than the last CW one.
  bool last_cw_month_decides = false;
};

TEST(ExportProperty, ThreeFormatsOfOneStageGiveOneTally) {
  constexpr int stages = 500;
  draws d(0x2008051118000001ULL);
  reached seen;
  int shown = 0;
  for (int n = 0; n < stages; ++n) {
    const stage s = drawn_stage(d);
    const std::string sd = sd_log_of(s, d);
    const std::string cabrillo = cabrillo_of(s, d);
    const std::string adif = adif_of(s, d);
    bool sd_countable = false, cabrillo_countable = false, adif_countable = false;
    const tally from_sd = evaluated(
        sd, s.qrp, [](const std::string& b, stage_log& l) { read_sd_log(b, l); }, sd_countable);
    const tally from_cabrillo = evaluated(
        cabrillo, s.qrp, [](const std::string& b, stage_log& l) { read_cabrillo_log(b, l); },
        cabrillo_countable);
    const tally from_adif = evaluated(
        adif, s.qrp, [](const std::string& b, stage_log& l) { read_adif_log(b, l); },
        adif_countable);
    ASSERT_TRUE(sd_countable) << "stage " << n << ", the SD log:\n" << sd;
    const std::string cabrillo_diff =
        cabrillo_countable ? differences(from_sd, from_cabrillo) : "  not countable\n";
    const std::string adif_diff =
        adif_countable ? differences(from_sd, from_adif) : "  not countable\n";
    if (!cabrillo_diff.empty() || !adif_diff.empty()) {
      // The first failing stage whole; the later ones by number and fields only.
      const bool whole = shown++ == 0;
      ADD_FAILURE() << "stage " << n << (cabrillo_diff.empty() ? "" : ", SD / Cabrillo:\n")
                    << cabrillo_diff << (adif_diff.empty() ? "" : ", SD / ADIF:\n") << adif_diff
                    << (whole ? "the SD log:\n" + sd + "the Cabrillo log:\n" + cabrillo +
                                    "the ADIF log:\n" + adif
                              : std::string());
      if (shown == 10) return;
    }
    seen.cw_repeat |= from_sd.cw_dupes > 0;
    seen.ssb_repeat |= from_sd.ssb_dupes > 0;
    seen.bonus |= from_sd.bonus_points > 0;
    seen.qrp |= s.qrp;
    seen.no_own_call |= s.own_call.empty();
    seen.cw_alone |= from_sd.ssb_points == 0;
    seen.ssb_alone |= from_sd.cw_points == 0;
    seen.last_cw_month_decides |=
        s.contacts.front().cw && !s.contacts.back().cw &&
        s.contacts.back().when.substr(0, 4) != from_sd.month + from_sd.year;
  }
  EXPECT_TRUE(seen.cw_repeat && seen.ssb_repeat && seen.bonus && seen.qrp && seen.no_own_call &&
              seen.cw_alone && seen.ssb_alone && seen.last_cw_month_decides)
      << "the drawn stages no longer reach every case";
}

}  // namespace
}  // namespace zubrika
