/*
 * Feeds short ADIF logs, written as string literals, to the reader and compares what comes out
 * with expected values. In the table tests a row's bytes go into a read_log, which owns them and
 * reads them once in its constructor; entries_of then turns the resulting entries into short texts
 * and checks, on the way, rules that hold whatever the row expects. One table covers entries, the
 * other the facts about the log as a whole. The later tests look at the listing, at input without
 * bytes, at reading without a listing and at very large input, partly by calling the reader
 * directly. The listing's calls point into the log's bytes, so those bytes have to stay in place
 * while the results are examined.
 */
#include "adif_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubrika {
namespace {

// A fixed key gives the same hashing in each run, so a failure can be repeated.
const hash_key test_key{0x0123456789abcdefULL, 0xfedcba9876543210ULL};

// A log read with its listing. Neither copied nor moved: the listing's calls are
// views into `bytes`.
struct read_log {
  // The text is moved into the member before the body runs, and the reader is given the member,
  // not the parameter: views into the parameter would dangle once the constructor returns.
  explicit read_log(std::string text) : bytes(std::move(text)), log(test_key) {
    read_adif_log(bytes, log, &listing);
  }
  // Deleting the copy operations also keeps the compiler from declaring move operations. A move
  // would be no better than a copy: a short string may keep its characters inside the object
  // itself, so they change address with it and the listing's views would point at the old place.
  read_log(const read_log&) = delete;
  read_log& operator=(const read_log&) = delete;

  // Declared before the listing, so it is destroyed after it and the views never outlive the bytes
  // they point into.
  std::string bytes;
  stage_log log;
  stage_listing listing;
};

// "-" stands for any mode other than CW and SSB. No row expects it, so a point or repeat with such
// a mode fails its row.
const char* mode_word(contact_mode mode) {
  return mode == contact_mode::cw ? "CW" : mode == contact_mode::ssb ? "SSB" : "-";
}

// Names the three reasons that the rows expect. Any other gives a text that no row holds, so an
// unexpected reason shows up as a mismatch.
const char* reason_word(no_contact_reason reason) {
  switch (reason) {
    case no_contact_reason::incomplete:
      return "incomplete";
    case no_contact_reason::mode_not_counted:
      return "mode";
    case no_contact_reason::call_not_counted:
      return "call";
    default:
      return "other reason";
  }
}

// Changes a to z only and leaves other bytes alone, whatever the locale: "OK1\xD8kz" becomes
// "OK1\xD8KZ". The Latin-1 row relies on this, since there \xD8 and \xF8 make two different calls.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Each entry as "line fate call": the line counted from 1; the fate a mode ("+" for
// a bonus partner), "MODE repeat of K", or the reason of no contact; the call as the
// log writes it. Checks on the way what every entry must satisfy.
std::vector<std::string> entries_of(const read_log& r) {
  std::vector<std::string> out;
  const stage_log& log = r.log;
  // The listing's arrays run parallel to the entries, one element per entry, and the loop below
  // indexes them all with the same k. These are EXPECT checks because GoogleTest's ASSERT macros
  // cannot be used in a function that returns a value.
  EXPECT_EQ(log.lines.size(), log.entries.size());
  EXPECT_EQ(r.listing.shown_calls.size(), log.entries.size());
  EXPECT_EQ(r.listing.repeat_of.size(), log.entries.size());
  for (std::size_t k = 0; k < log.entries.size(); ++k) {
    const stage_entry& e = log.entries[k];
    // line_of counts from 0, the expected texts from 1.
    std::string text = std::to_string(log.line_of(k) + 1) + " ";
    switch (e.fate) {
      case contact_fate::point:
        text += mode_word(e.mode);
        if (e.bonus_partner) text += "+";
        // Holds in both directions: an SSB point is a bonus partner, a CW point is not.
        EXPECT_EQ(e.bonus_partner, e.mode == contact_mode::ssb) << k;
        break;
      case contact_fate::repeat: {
        const std::size_t of = r.listing.repeat_of[k];
        text += std::string(mode_word(e.mode)) + " repeat of " + std::to_string(of);
        EXPECT_LT(of, k);
        EXPECT_EQ(log.entries[of].fate, contact_fate::point) << k;
        EXPECT_EQ(log.entries[of].mode, e.mode) << k;
        // Equal call values mean the same call whatever its letter case, as with Ok1Kz and OK1KZ.
        EXPECT_EQ(log.entries[of].call, e.call) << k;
        EXPECT_FALSE(e.bonus_partner) << k;
        break;
      }
      case contact_fate::no_contact:
        text += reason_word(e.reason);
        // An entry that is no contact keeps neither call nor mode, even where the log gave a
        // usable one: "<CALL:3>OK1<MODE:2>CW" is refused for its call, and its mode is none, not
        // CW. Only the listing still shows the call as written.
        EXPECT_EQ(e.call, 0u) << k;
        EXPECT_EQ(e.mode, contact_mode::none) << k;
        EXPECT_FALSE(e.bonus_partner) << k;
        break;
      // No row expects this text, so an entry with this fate fails the comparison.
      case contact_fate::outside:
        text += "outside";
        break;
    }
    if (e.fate == contact_fate::point || e.fate == contact_fate::repeat) {
      EXPECT_EQ(e.reason, no_contact_reason::none) << k;
      // The log stores the call in upper case while the listing keeps the letters as written, so
      // the shown call is raised before comparing.
      EXPECT_EQ(log.calls.text(e.call), upper(r.listing.shown_calls[k])) << k;
    }
    // Without a call nothing is added, not even the blank, hence expected texts such as "4
    // incomplete" and "9 call".
    if (!r.listing.shown_calls[k].empty()) text += " " + std::string(r.listing.shown_calls[k]);
    out.push_back(text);
  }
  return out;
}

struct entries_row {
  const char* what;
  std::string bytes;
  // In the form entries_of produces, in file order. An empty list means that the bytes hold no
  // closed record.
  std::vector<std::string> entries;
};

TEST(ReadAdifLog, EntriesTable) {
  // Lengths count bytes, and a value is skipped whole. "<COMMENT:24>" covers
  // "<CALL:5>OM5MF<MODE:2>CW " (8 + 5 + 8 + 2 + 1), so OM5MF is never seen as a call. In the UTF-8
  // row, "<NAME:5>" takes five of the six bytes of the name and leaves its last "o" as text
  // between fields. The length 18446744073709551621 is 2^64 + 5: wrapped to 5 it would skip just
  // "12345" and give two entries, whereas taken as huge it swallows the rest of the file, so none
  // is expected.
  const entries_row rows[] = {
      {"a logbook's export: header text, fields, one record per line, lower case, CR LF",
       "Log exported by a logbook program\r\n"
       "<adif_ver:5>3.1.0 <programid:7>LOGBOOK <eoh>\r\n"
       "<call:5>OK1KZ <qso_date:8>20080511 <time_on:4>1802 <band:3>80m <freq:5>3.535 "
       "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>599 <station_callsign:6>OM3ABC <eor>\r\n"
       "<call:5>OM5MF <qso_date:8>20080511 <time_on:4>1803 <band:3>80m <mode:3>SSB "
       "<submode:3>LSB <station_callsign:6>OM3ABC <eor>\r\n"
       "<call:5>OK1KZ <qso_date:8>20080511 <time_on:4>1809 <band:3>80m <mode:3>SSB "
       "<submode:3>LSB <station_callsign:6>OM3ABC <eor>\r\n",
       {"3 CW OK1KZ", "4 SSB+ OM5MF", "5 SSB+ OK1KZ"}},
      {"the same with LF: the same lines",
       "Log exported by a logbook program\n"
       "<adif_ver:5>3.1.0 <programid:7>LOGBOOK <eoh>\n"
       "<call:5>OK1KZ <mode:2>CW <eor>\n"
       "<call:5>OM5MF <mode:3>SSB <eor>\n",
       {"3 CW OK1KZ", "4 SSB+ OM5MF"}},
      {"one field per line, upper case, typed specifiers, leading zeros in lengths",
       "<ADIF_VER:5>3.1.4\r\n<PROGRAMID:6>LOGGER\r\n<EOH>\r\n"
       "<QSO_DATE:8:D>20080511\r\n<TIME_ON:6:T>180200\r\n<CALL:6:S>DL1NRF\r\n"
       "<MODE:002:E>CW\r\n<EOR>\r\n"
       "<QSO_DATE:8:D>20080511\r\n<CALL:0006>HA5SGK\r\n<MODE:0000003>SSB\r\n<EOR>\r\n",
       {"6 CW DL1NRF", "10 SSB+ HA5SGK"}},
      {"no header: the file starts with a field",
       "<CALL:5>OK1KZ<MODE:2>CW<EOR><CALL:5>OM5MF<MODE:2>CW<EOR>",
       {"1 CW OK1KZ", "1 CW OM5MF"}},
      {"values holding < and >: read by their length, never up to the next <",
       "<EOH>\n<COMMENT:24><CALL:5>OM5MF<MODE:2>CW <call:5>OK1KZ <mode:2>CW <eor>\n"
       "<NAME:3>a>b<CALL:5>OL7ZZ<MODE:2>CW<EOR>\n",
       {"2 CW OK1KZ", "3 CW OL7ZZ"}},
      {"a < that begins no specifier is text, scanned on from the byte after it",
       "x < y <not a field> <:5>ab <CALL:>x <CALL:5:>OK1AA <CALL:x>OK1BB <CALL:5:S1>OK1CC "
       "<CALL 5>OK1DD <<CALL:5>OK1KZ <MODE:2>CW <EOR>\n"
       "<CALL:5>OM5MF<MODE:2>CW<EOR<<EOR>\n",
       {"1 CW OK1KZ", "2 CW OM5MF"}},
      {"<EOR> in any case and with a length, which takes no value",
       "<CALL:5>OK1KZ<MODE:2>CW<eor>\n<CALL:5>OM5MF<MODE:2>CW<EoR:0>\n"
       "<CALL:5>OL7ZZ<MODE:2>CW<EOR:5><CALL:6>DL1NRF<MODE:2>CW<Eor:1:S>\n",
       {"1 CW OK1KZ", "2 CW OM5MF", "3 CW OL7ZZ", "3 CW DL1NRF"}},
      {"<EOH> in any case and with a length drops what gathered",
       "<CALL:5>OK1AB<MODE:2>CW<eoh:4><CALL:5>OK1KZ<MODE:2>CW<EOR>\n"
       "<CALL:5>OM5MF<EoH><MODE:2>CW<EOR>\n",
       {"1 CW OK1KZ", "2 incomplete"}},
      {"fields after the last <EOR> make no record",
       "<EOH><CALL:5>OK1KZ<MODE:2>CW<EOR>\n<CALL:5>OM5MF<MODE:2>CW\n",
       {"1 CW OK1KZ"}},
      {"a specifier without a length is no field",
       "<CALL>OK1KZ<MODE:2>CW<EOR>\n<CALL:5>OM5MF<MODE>SSB<APP_X>y<EOR>\n",
       {"1 incomplete", "2 incomplete OM5MF"}},
      {"a name given twice counts the first time",
       "<CALL:5>OK1KZ\n<call:5>OM5MF\n<MODE:2>CW\n<mode:3>SSB\n<EOR>\n"
       "<MODE:3>FT8\n<CALL:5>OL7ZZ\n<MODE:2>CW\n<CALL:6>DL1NRF\n<EOR>\n",
       {"1 CW OK1KZ", "7 mode OL7ZZ"}},
      {"mode words in any case; SUBMODE is not read",
       "<CALL:5>OK1AA<MODE:2>cw<EOR>\n<CALL:5>OK1AB<MODE:3>USB<EOR>\n"
       "<CALL:5>OK1AC<MODE:3>lsb<EOR>\n<CALL:5>OK1AD<MODE:2>Ph<EOR>\n"
       "<CALL:5>OK1AE<MODE:3>FT8<EOR>\n<CALL:5>OK1AF<MODE:4>RTTY<SUBMODE:2>CW<EOR>\n"
       "<CALL:5>OK1AG<MODE:2>FM<EOR>\n<CALL:5>OK1AH<MODE:3>DIG<EOR>\n"
       "<CALL:5>OK1AI<SUBMODE:3>USB<EOR>\n<CALL:5>OK1AJ<MODE:0><EOR>\n"
       "<CALL:5>OK1AK<MODE:6> SSB\r\n<EOR>\n<CALL:5>OK1AL<MODE:4>CW-R<EOR>\n",
       {"1 CW OK1AA", "2 SSB+ OK1AB", "3 SSB+ OK1AC", "4 SSB+ OK1AD", "5 mode OK1AE",
        "6 mode OK1AF", "7 mode OK1AG", "8 mode OK1AH", "9 incomplete OK1AI", "10 mode OK1AJ",
        "11 SSB+ OK1AK", "13 mode OK1AL"}},
      {"missing CALL or MODE: the line of the first field, or of <EOR> when there is none",
       "<CALL:5>OK1KZ\n<EOR>\n\n<BAND:3>80m\n<MODE:2>CW\n<EOR>\n<EOR>\n"
       "<NAME:4>Jano <CALL:5>OM5MF\n<MODE:2>CW\n<EOR>\n",
       {"1 incomplete OK1KZ", "4 incomplete", "7 incomplete", "8 CW OM5MF"}},
      {"the call: 4 to 17 bytes, no blank or tab; blanks, tabs, CR, LF trimmed at its ends",
       "<CALL:3>OK1<MODE:2>CW<EOR>\n<CALL:4>OK1A<MODE:2>CW<EOR>\n"
       "<CALL:17>OK1ABCDEFGHIJKLMN<MODE:2>CW<EOR>\n<CALL:18>OK1ABCDEFGHIJKLMNO<MODE:2>CW<EOR>\n"
       "<CALL:6>OK1 KZ<MODE:2>CW<EOR>\n<CALL:6>OK1\tKZ<MODE:2>CW<EOR>\n"
       "<CALL:11> \tOM5MF\r\n  <MODE:2>CW<EOR>\n<CALL:0><MODE:2>CW<EOR>\n"
       "<CALL:7>   OK1 <MODE:3>SSB<EOR>\n",
       {"1 call OK1", "2 CW OK1A", "3 CW OK1ABCDEFGHIJKLMN", "4 call OK1ABCDEFGHIJKLMNO",
        "5 call OK1 KZ", "6 call OK1\tKZ", "7 CW OM5MF", "9 call", "10 call OK1"}},
      {"repeats per mode, calls in any letter case",
       "<CALL:5>OK1KZ<MODE:2>CW<EOR>\n<CALL:5>ok1kz<MODE:3>SSB<EOR>\n"
       "<CALL:5>Ok1Kz<MODE:2>CW<EOR>\n<CALL:5>OK1KZ<MODE:3>USB<EOR>\n"
       "<CALL:5>OM5MF<MODE:2>PH<EOR>\n<CALL:5>OK1KZ<MODE:3>LSB<EOR>\n"
       "<CALL:5>OK1KZ<MODE:3>FT8<EOR>\n<CALL:4>OK1K<MODE:2>CW<EOR>\n"
       "<CALL:7>OK1KZ/P<MODE:2>CW<EOR>\n<CALL:5>om5mf<MODE:2>cw<EOR>\n",
       {"1 CW OK1KZ", "2 SSB+ ok1kz", "3 CW repeat of 0 Ok1Kz", "4 SSB repeat of 1 OK1KZ",
        "5 SSB+ OM5MF", "6 SSB repeat of 1 OK1KZ", "7 mode OK1KZ", "8 CW OK1K", "9 CW OK1KZ/P",
        "10 CW om5mf"}},
      {"a call that does not count is no earlier contact",
       "<CALL:6>OK1 KZ<MODE:2>CW<EOR>\n<CALL:6>OK1 KZ<MODE:2>CW<EOR>\n"
       "<CALL:5>OK1KZ<MODE:3>FT8<EOR>\n<CALL:5>OK1KZ<MODE:2>CW<EOR>\n",
       {"1 call OK1 KZ", "2 call OK1 KZ", "3 mode OK1KZ", "4 CW OK1KZ"}},
      {"lengths of 20 digits and more do not overflow",
       "<CALL:00000000000000000005>OK1KZ<MODE:2>CW<EOR>\n"
       "<CALL:5>OM5MF<MODE:000000000000000000000000000002>CW<EOR>\n"
       "<CALL:5>OL7ZZ<MODE:2>CW<COMMENT:99999999999999999999>the rest <EOR>\n",
       {"1 CW OK1KZ", "2 CW OM5MF"}},
      {"a length of 2^64 and more, which would wrap to a small number",
       "<CALL:5>OK1KZ<MODE:2>CW<COMMENT:18446744073709551621>12345<EOR>\n"
       "<CALL:5>OM5MF<MODE:2>CW<EOR>\n",
       {}},
      {"a length past the end: the rest of the file",
       "<CALL:5>OK1KZ<MODE:2>CW<EOR>\n<CALL:5>OM5MF<MODE:2>CW<NAME:40>Jano<EOR>\n",
       {"1 CW OK1KZ"}},
      {"a value cut by the end of the file",
       "<CALL:5>OK1KZ<MODE:2>CW<EOR>\n<CALL:9>OM5",
       {"1 CW OK1KZ"}},
      {"a NAME in UTF-8 whose length counts characters leaves bytes read as text",
       "<EOH>\n<NAME:5>Jo\xC5\xBEko <CALL:5>OK1KZ <MODE:2>CW <EOR>\n"
       "<NAME:5>\xC4\xBD"
       "ubo\xC5\xA1<CALL:5>OM5MF <MODE:2>CW <EOR>\n"
       "<QTH:6>\xC5\xBD"
       "ilina<CALL:5>OL7ZZ <MODE:2>CW <EOR>\n"
       "<NAME:5>Jo\xC5\xBEko<CALL:5>OK1AB <MODE:2>CW <EOR>\n",
       {"2 CW OK1KZ", "3 CW OM5MF", "4 CW OL7ZZ", "5 CW OK1AB"}},
      {"Latin-1 bytes: in a name, and in a call as they are",
       "<NAME:5>J\xF6rgo<CALL:5>DL1AB<MODE:2>CW<EOR>\n<CALL:6>OK1\xD8kz<MODE:2>CW<EOR>\n"
       "<CALL:6>ok1\xD8KZ<MODE:2>CW<EOR>\n<CALL:6>OK1\xF8KZ<MODE:2>CW<EOR>\n",
       {"1 CW DL1AB", "2 CW OK1\xD8kz", "3 CW repeat of 1 ok1\xD8KZ", "4 CW OK1\xF8KZ"}},
      {"line feeds inside values count as lines",
       "<COMMENT:5>a\nb\nc<CALL:5>OK1KZ<MODE:2>CW<EOR>\n<CALL:7>\nOM5MF\n<MODE:2>CW<EOR>\n",
       {"3 CW OK1KZ", "4 CW OM5MF"}},
      {"a log without a record", "Log exported by a logbook program\n<ADIF_VER:5>3.1.0<EOH>\n", {}},
      {"an empty log", "", {}},
      {"a header without <EOH>: its fields gather into the first record",
       "ADIF export\n<ADIF_VER:5>3.1.0\n<CALL:5>OK1KZ<MODE:2>CW<EOR>\n",
       {"3 CW OK1KZ"}},
  };
  for (const entries_row& row : rows) {
    // A new log for each row, so that a call from one row cannot turn a contact of the next into a
    // repeat.
    const read_log r(row.bytes);
    EXPECT_EQ(entries_of(r), row.entries) << row.what;
    // Checked for rows without a record too: the format is set even for an empty log.
    EXPECT_EQ(r.log.format, log_format::adif) << row.what;
  }
}

struct facts_row {
  const char* what;
  std::string bytes;
  // Trimmed at its ends and in upper case; empty when no closed record names one. A
  // STATION_CALLSIGN in any record goes before an OPERATOR.
  std::string own_call;
  // Month and year are cut from the date by position: characters 5 and 6, and characters 3 and 4.
  // "20080511" gives "05" and "08"; the shorter "20085" gives "5" and "08"; "200" gives an empty
  // month and "0".
  std::string month;
  std::string year;
  // The range covers points and repeats only, while month and year also take a contact whose call
  // does not count. In the row on the last CW contact, the date 20080611 of the refused call OK1
  // sets month 06, yet the range runs from 20080510 to 20080709; the FT8 contact's 20071231 and
  // the 20090101 of the record without a call change neither.
  std::string earliest_date;
  std::string latest_date;
  // Depends on the modes found, not on points: a log can be countable and still hold nothing that
  // counts.
  bool countable;
};

// For the own call, the first value left after trimming wins, even a poor one: in the row on empty
// ones the third record gives "om" and then "OM3ABC", and the result is "OM". Only the ends are
// trimmed, so " OM3ABC /p" and its line end become "OM3ABC /P", with the inner blank kept.
TEST(ReadAdifLog, StageFactsTable) {
  const facts_row rows[] = {
      {"STATION_CALLSIGN of the first record holding one",
       "<CALL:5>OK1KZ<MODE:2>CW<QSO_DATE:8>20080511<EOR>\n"
       "<CALL:5>OM5MF<MODE:2>CW<STATION_CALLSIGN:6>om3abc<OPERATOR:6>OM3XYZ<EOR>\n"
       "<CALL:5>OL7ZZ<MODE:2>CW<STATION_CALLSIGN:6>OM3DEF<QSO_DATE:8>20080511<EOR>\n",
       "OM3ABC", "05", "08", "20080511", "20080511", true},
      {"OPERATOR when no record holds a STATION_CALLSIGN",
       "<CALL:5>OK1KZ<MODE:2>CW<OPERATOR:5>om3xy<EOR>\n<OPERATOR:6>OM3DEF<EOR>\n", "OM3XY", "", "",
       "", "", true},
      {"empty ones are passed over; in a record the first one given counts",
       "<CALL:5>OK1KZ<MODE:2>CW<STATION_CALLSIGN:0><OPERATOR:3>  \t<EOR>\n"
       "<STATION_CALLSIGN:4> \r\n <EOR>\n<STATION_CALLSIGN:2>om<STATION_CALLSIGN:6>OM3ABC<EOR>\n"
       "<STATION_CALLSIGN:12> OM3ABC /p\r\n<EOR>\n",
       "OM", "", "", "", "", true},
      {"a blank inside the own call keeps the whole value",
       "<CALL:5>OK1KZ<MODE:2>CW<STATION_CALLSIGN:12> OM3ABC /p\r\n<EOR>\n", "OM3ABC /P", "", "", "",
       "", true},
      {"the header's and the unclosed fields' own call are no record's",
       "<STATION_CALLSIGN:6>OM3HDR<EOH>\n<CALL:5>OK1KZ<MODE:2>CW<EOR>\n"
       "<STATION_CALLSIGN:6>OM3END\n",
       "", "", "", "", "", true},
      {"the last CW contact's date, counting or not; dates of the counting ones",
       "<CALL:5>OK1KZ<MODE:2>CW<QSO_DATE:8>20080510<EOR>\n"
       "<CALL:5>OM5MF<MODE:3>SSB<QSO_DATE:8>20080512<EOR>\n"
       "<CALL:3>OK1<MODE:2>CW<QSO_DATE:8>20080611<EOR>\n"
       "<CALL:5>OL7ZZ<MODE:3>SSB<QSO_DATE:8>20080709<EOR>\n"
       "<CALL:5>DL1AB<MODE:3>FT8<QSO_DATE:8>20071231<EOR>\n"
       "<MODE:2>CW<QSO_DATE:8>20090101<EOR>\n",
       "", "06", "08", "20080510", "20080709", true},
      {"else the last SSB contact's; a repeat's date counts",
       "<CALL:5>OK1KZ<MODE:3>USB<QSO_DATE:8>20080510<EOR>\n"
       "<CALL:5>OM5MF<MODE:4>RTTY<QSO_DATE:8>20080601<EOR>\n"
       "<CALL:5>ok1kz<MODE:2>PH<QSO_DATE:10> 20080412 <EOR>\n",
       "", "04", "08", "20080412", "20080510", true},
      {"the last CW contact without a date leaves month and year empty",
       "<CALL:5>OK1KZ<MODE:2>CW<QSO_DATE:8>20080510<EOR>\n"
       "<CALL:5>OM5MF<MODE:3>SSB<QSO_DATE:8>20080512<EOR>\n<CALL:5>OL7ZZ<MODE:2>CW<EOR>\n",
       "", "", "", "20080510", "20080512", true},
      {"short dates give what they have", "<CALL:5>OK1KZ<MODE:2>CW<QSO_DATE:5>20085<EOR>\n", "",
       "5", "08", "20085", "20085", true},
      {"a date of three characters", "<CALL:5>OK1KZ<MODE:2>CW<QSO_DATE:3>200<EOR>\n", "", "", "0",
       "200", "200", true},
      {"the first QSO_DATE of a record counts",
       "<CALL:5>OK1KZ<MODE:2>CW<QSO_DATE:8>20080511<QSO_DATE:8>20090612<EOR>\n", "", "05", "08",
       "20080511", "20080511", true},
      {"a contact of mode CW that counts nothing still makes the log countable",
       "<CALL:2>OK<MODE:2>CW<EOR>\n", "", "", "", "", "", true},
      {"no contact of mode CW or SSB",
       "<CALL:5>OK1KZ<MODE:3>FT8<QSO_DATE:8>20080511<EOR>\n<CALL:5>OM5MF<EOR>\n", "", "", "", "",
       "", false},
      {"an empty log", "", "", "", "", "", "", false},
  };
  for (const facts_row& row : rows) {
    const read_log r(row.bytes);
    // EXPECT rather than ASSERT, so one wrong fact hides neither the row's other facts nor the
    // rows after it.
    EXPECT_EQ(r.log.own_call, row.own_call) << row.what;
    EXPECT_EQ(r.log.month, row.month) << row.what;
    EXPECT_EQ(r.log.year, row.year) << row.what;
    EXPECT_EQ(r.log.earliest_date, row.earliest_date) << row.what;
    EXPECT_EQ(r.log.latest_date, row.latest_date) << row.what;
    EXPECT_EQ(r.log.countable, row.countable) << row.what;
  }
}

TEST(ReadAdifLog, Listing) {
  const read_log r(
      "<EOH>\n<CALL:5>OK1KZ<MODE:2>CW<EOR>\n<CALL:5>OM5MF<MODE:3>FT8<EOR>\n"
      "<CALL:7> ok1kz <MODE:2>CW<EOR>\n");
  // First and last are entry indices, both included: three records give 0 and 2.
  EXPECT_EQ(r.listing.first, 0u);
  EXPECT_EQ(r.listing.last, 2u);
  // The number is that of all records, so the FT8 one is counted although it earns nothing.
  EXPECT_EQ(r.listing.heading, " Format logu: ADIF (zaznamy: 3)\n");
  EXPECT_EQ(r.listing.notices, "");
  // One zero per entry. Both sides are made vectors so that the comparison does not depend on the
  // listing's own container type.
  EXPECT_EQ(
      std::vector<std::size_t>(r.listing.blank_columns.begin(), r.listing.blank_columns.end()),
      std::vector<std::size_t>(3, 0));
  EXPECT_EQ(r.listing.repeat_of[2], 0u);
  // The calls as written are views into the log's bytes.
  EXPECT_EQ(r.listing.shown_calls[2], "ok1kz");
  // Comparing addresses, not just text, proves that the call was not copied; the view begins after
  // the blank that trimming removed.
  EXPECT_EQ(r.listing.shown_calls[2].data(), r.bytes.data() + r.bytes.find("ok1kz"));
  // Only OK1KZ is stored: the third record is the same call in lower case, and OM5MF, whose mode
  // does not count, is not entered.
  EXPECT_EQ(r.log.calls.size(), 1u);

  const read_log empty("<ADIF_VER:5>3.1.0<EOH>\n");
  // With both ends included, a last index below the first is how an empty range is expressed.
  EXPECT_LT(empty.listing.last, empty.listing.first);
  EXPECT_EQ(empty.listing.heading, " Format logu: ADIF (zaznamy: 0)\n");
}

// No bytes, not even a pointer to them (a view of nothing).
TEST(ReadAdifLog, NoBytes) {
  // A default string_view has a null data pointer and size 0, unlike the empty string in the
  // tables, whose pointer is valid.
  stage_log log(test_key);
  stage_listing listing;
  read_adif_log(std::string_view(), log, &listing);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_FALSE(log.countable);
  EXPECT_LT(listing.last, listing.first);
}

TEST(ReadAdifLog, WithoutListingTheSameEntries) {
  const std::string bytes =
      "<CALL:5>OK1KZ<MODE:2>CW<EOR>\n<CALL:5>OK1KZ<MODE:2>CW<EOR>\n<CALL:5>OK1KZ<MODE:3>SSB<EOR>\n";
  stage_log log(test_key);
  // The listing argument is left out here. Repeats must still be found, so finding them cannot
  // depend on the listing's repeat_of.
  read_adif_log(bytes, log);
  ASSERT_EQ(log.entries.size(), 3u);
  EXPECT_EQ(log.entries[1].fate, contact_fate::repeat);
  // The same call in the other mode is a new point, not a repeat.
  EXPECT_EQ(log.entries[2].fate, contact_fate::point);
  EXPECT_TRUE(log.entries[2].bonus_partner);
}

// A record of a great many fields, and a great many records: each field is looked at
// once (a search of the record's fields per field would take minutes here).
TEST(ReadAdifLog, ManyFieldsAndManyRecords) {
  std::string bytes = "<EOH>\n";
  // Three fields 200000 times over make a single record of 600000 fields, as no <EOR> comes
  // between them. Comparing each field with those before it would take about 1.8 * 10^11 steps.
  for (int i = 0; i < 200000; ++i) bytes += "<APP_X_F:1>x<CALL:5>OM5MF<MODE:2>CW";
  bytes += "<EOR>\n";
  const std::size_t records = 200000;
  for (std::size_t i = 0; i < records; ++i) bytes += "<CALL:5>OK1KZ<MODE:2>CW<EOR>\n";
  stage_log log(test_key);
  read_adif_log(bytes, log);
  // The one large record and the small ones after it. This is an ASSERT because the checks below
  // index up to the last entry.
  ASSERT_EQ(log.entries.size(), records + 1);
  EXPECT_EQ(log.entries[0].fate, contact_fate::point);
  EXPECT_EQ(log.calls.text(log.entries[0].call), "OM5MF");
  EXPECT_EQ(log.entries[1].fate, contact_fate::point);
  EXPECT_EQ(log.entries[records].fate, contact_fate::repeat);
  EXPECT_EQ(log.line_of(records), records + 1);
}

}  // namespace
}  // namespace zubrika
