/*
 * Checks how the Cabrillo reader turns the bytes of a contest log into counted, repeated and
 * uncounted contacts, dates, own call and listing data. Most whole-log cases go through one
 * helper, which parses the bytes into a fresh log and listing and flattens both into short texts,
 * so a table row can state an entire outcome as literals. Other tests call the line splitter, the
 * contact splitter and the mode lookup directly, with one word or line per row. The last tests
 * build large logs in code, to compare fates over many contacts and to keep reading time in
 * proportion to input size.
 */
#include "cabrillo_log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zubrika {
namespace {

// A constant key makes each run build its logs the same way, so a failure can be repeated. No
// expected text contains anything derived from it.
const hash_key test_key{0x1122334455667788ULL, 0x99aabbccddeeff00ULL};

// What a log read from `bytes` holds, one text per finding, so that a row of a
// table states a whole file's outcome.
struct reading {
  // The month and year come from the stage date, while earliest and latest span the points and
  // repeats. The two can disagree: in the row with dates across days, the CW line of 2007-04-30
  // has a call too short to count, so it sets month 04 and year 07 but leaves earliest at
  // 2008-05-11.
  std::string own_call, month, year, earliest, latest;
  // The tables expect true where at least one contact scores a point, and false where the log has
  // no contacts or just ones in other modes.
  bool countable = false;
  // One text per entry: its line (from 1), its fate, its mode and call, then the
  // listing's call as written in brackets; a repeat names the line it repeats.
  std::vector<std::string> entries;
};

// EXPECT_EQ needs this to compare whole readings. A field added to the struct must be added here
// too, or a difference in it would pass unnoticed.
bool operator==(const reading& a, const reading& b) {
  return a.own_call == b.own_call && a.month == b.month && a.year == b.year &&
         a.earliest == b.earliest && a.latest == b.latest && a.countable == b.countable &&
         a.entries == b.entries;
}

// GoogleTest finds this through the type's namespace and prints both readings with it when a
// comparison fails; without it the output would be a raw byte dump. Entries come out quoted and
// comma-ended, the form the tables hold them in.
std::ostream& operator<<(std::ostream& out, const reading& r) {
  out << "own '" << r.own_call << "' month '" << r.month << "' year '" << r.year << "' dates '"
      << r.earliest << "'-'" << r.latest << "' countable " << r.countable << "\n";
  for (const std::string& e : r.entries) out << "  \"" << e << "\",\n";
  return out;
}

// Gives the short word the tables use for an uncounted entry. A reason without a case of its own
// yields "?", which no row expects, so it shows up as a mismatch.
const char* reason_text(no_contact_reason reason) {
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
      return "?";
  }
}

// Parses into a new log and listing on each call, so no calls or repeats carry over from one table
// row to the next. The result holds its own strings and stays valid after the log, the listing and
// the input bytes are gone.
reading read(const std::string& bytes) {
  stage_log log(test_key);
  stage_listing listing;
  read_cabrillo_log(bytes, log, &listing);
  // The entry texts start empty here and are appended in file order by the loop below.
  reading r{log.own_call,    log.month,     log.year, log.earliest_date,
            log.latest_date, log.countable, {}};
  for (std::size_t k = 0; k < log.entries.size(); ++k) {
    const stage_entry& e = log.entries[k];
    // line_of counts from 0 and the texts count from 1, hence the added one.
    std::string text = std::to_string(log.line_of(k) + 1) + " ";
    if (e.fate == contact_fate::point || e.fate == contact_fate::repeat) {
      text += e.fate == contact_fate::point ? "point " : "repeat ";
      // A counted entry must be CW or SSB. Any other mode prints "?", which makes the row fail
      // instead of hiding the wrong mark.
      text += e.mode == contact_mode::cw ? "cw " : e.mode == contact_mode::ssb ? "ssb " : "? ";
      // This is the call as stored for comparison, in capitals; the bracketed text added at the
      // end keeps the letters of the file. That is why one entry can read "OK1KZ [ok1kz]".
      text += std::string(log.calls.text(e.call));
      // The tables expect this mark on an SSB point, and not on a CW point or a repeat.
      if (e.bonus_partner) text += " bonus";
      if (e.fate == contact_fate::repeat) {
        // repeat_of holds an entry index, not a line, so it has to pass through line_of as well.
        // In the first export, entry 2 repeats entry 0, whose line_of is 12, and the text says "of
        // 13".
        text += " of " + std::to_string(log.line_of(listing.repeat_of[k]) + 1);
      }
    } else {
      text += reason_text(e.reason);
      // An entry that does not count must keep call 0, no mode and no bonus mark. A leftover value
      // adds a suffix that no table expects, so the row fails even when the reason is right.
      if (e.call != 0 || e.mode != contact_mode::none || e.bonus_partner) text += " (marked!)";
    }
    // Added for uncounted entries too: an X-QSO line with a full exchange still shows its call,
    // and one cut off after the mode shows empty brackets.
    text += " [" + std::string(listing.shown_calls[k]) + "]";
    r.entries.push_back(text);
  }
  return r;
}

// Lines joined with `end` after each.
std::string file(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

// Compares the complete outcome of each log, so a row also fails on a side effect elsewhere, such
// as an uncounted line that moves the dates.
TEST(ReadCabrilloLog, Exports) {
  struct row {
    const char* what;
    std::string bytes;
    reading expected;
  };
  const row rows[] = {
      {"a contest logger's export: header, aligned columns, CR LF",
       file({"START-OF-LOG: 3.0", "CONTEST: TAVU", "CALLSIGN: OM3ABC",
             "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-MODE: MIXED", "CATEGORY-POWER: LOW",
             "CLAIMED-SCORE: 12", "CREATED-BY: Contest Logger 5.2", "NAME: Kovac",
             "ADDRESS: Hlavna 1", "ADDRESS: 811 01 Bratislava", "SOAPBOX: dobre podmienky",
             "QSO:  3535 CW 2008-05-11 1800 OM3ABC        599 001    OK1KZ         599 014",
             "QSO:  3535 CW 2008-05-11 1801 OM3ABC        599 002    OM5MF         599 021",
             "QSO:  3535 CW 2008-05-11 1803 OM3ABC        599 003    OK1KZ         599 015",
             "QSO:  3720 PH 2008-05-11 1830 OM3ABC        59  004    OK1KZ         59  031",
             "QSO:  3720 PH 2008-05-11 1832 OM3ABC        59  005    DL1ABC/P      59  007",
             "QSO:  3720 PH 2008-05-11 1833 OM3ABC        59  006    OK1KZ         59  032",
             "END-OF-LOG:"},
            "\r\n"),
       {"OM3ABC",
        "05",
        "08",
        "2008-05-11",
        "2008-05-11",
        true,
        {"13 point cw OK1KZ [OK1KZ]", "14 point cw OM5MF [OM5MF]",
         "15 repeat cw OK1KZ of 13 [OK1KZ]", "16 point ssb OK1KZ bonus [OK1KZ]",
         "17 point ssb DL1ABC/P bonus [DL1ABC/P]", "18 repeat ssb OK1KZ of 16 [OK1KZ]"}}},
      {"a logbook's export: BOM, lower-case tags, tabs, small letters, LF",
       "\xEF\xBB\xBFstart-of-log: 3.0\n"
       "callsign:\tom3abc\n"
       "qso:\t3535\tcw\t2008-05-11\t1800\tom3abc\t599\t001\tok1kz\t599\t014\n"
       "Qso: 3720  usb 2008-05-12 0700 om3abc 59 002 ok1kz 59 003\n"
       "QSO: 3720 lsb 2008-05-12 0701 om3abc 59 003 Ok1Kz 59 004\n"
       "QSO: 3720 Ssb 2008-05-12 0702 om3abc 59 004 om5mf 59 005\n"
       "end-of-log:\n",
       {"OM3ABC",
        "05",
        "08",
        "2008-05-11",
        "2008-05-12",
        true,
        {"3 point cw OK1KZ [ok1kz]", "4 point ssb OK1KZ bonus [ok1kz]",
         "5 repeat ssb OK1KZ of 4 [Ok1Kz]", "6 point ssb OM5MF bonus [om5mf]"}}},
      {"mailed: text before START-OF-LOG and after END-OF-LOG is no part of the log",
       file({"From: om3abc@example.sk", "CALLSIGN: OK9XXX", "QSO: 3535 CW 2007-01-01 0000 A B C D",
             "QSO: 3535 CW 2007-01-01 0000 OK9XXX 599 001 OK1KZ 599 001", "",
             "   START-OF-LOG:   3.0", "CALLSIGN: OM3ABC",
             "QSO: 3535 CW 2008-05-11 1800 OM3ABC 599 001 OM5MF 599 002",
             "END-OF-LOG:", "QSO: 3535 CW 2009-06-11 1800 OM3ABC 599 002 OK1KZ 599 003",
             "START-OF-LOG: 3.0", "CALLSIGN: OK9XXX", "73"}),
       {"OM3ABC", "05", "08", "2008-05-11", "2008-05-11", true, {"8 point cw OM5MF [OM5MF]"}}},
      {"a cut export: no END-OF-LOG, no line feed after the last line",
       "START-OF-LOG: 3.0\r\nCALLSIGN: OM3ABC\r\n"
       "QSO: 3535 CW 2008-05-11 1800 OM3ABC 599 001 OM5MF 599 002\r\n"
       "QSO: 3535 CW 2008-05-11 1801 OM3ABC 599 002 OK1KZ 599 003\r",
       {"OM3ABC",
        "05",
        "08",
        "2008-05-11",
        "2008-05-11",
        true,
        {"3 point cw OM5MF [OM5MF]", "4 point cw OK1KZ [OK1KZ]"}}},
      {"multi-transmitter: the odd last word is the transmitter's number",
       file({"START-OF-LOG: 3.0", "CALLSIGN: OM3ABC",
             "QSO: 3535 CW 2008-05-11 1800 OM3ABC 599 001 OM5MF 599 002 0",
             "QSO: 3535 CW 2008-05-11 1801 OM3ABC 599 002 OK1KZ 599 003 1",
             "QSO: 3535 CW 2008-05-11 1802 OM3ABC OK1KZ 1", "END-OF-LOG:"}),
       {"OM3ABC",
        "05",
        "08",
        "2008-05-11",
        "2008-05-11",
        true,
        {"3 point cw OM5MF [OM5MF]", "4 point cw OK1KZ [OK1KZ]",
         "5 repeat cw OK1KZ of 4 [OK1KZ]"}}},
      {"serial-only and locator exchanges, frequencies in MHz and band words",
       file({"START-OF-LOG: 3.0", "CALLSIGN: OM3ABC",
             "QSO: 3.5 CW 2008-05-11 1800 OM3ABC 001 OM5MF 002",
             "QSO: 144 CW 2008-05-11 1810 OM3ABC JN88NE OK1KZ JO70FD",
             "QSO: 1.2G PH 2008-05-11 1820 OM3ABC 59 JN88NE OK2PBG 59 JN89AA", "END-OF-LOG:"}),
       {"OM3ABC",
        "05",
        "08",
        "2008-05-11",
        "2008-05-11",
        true,
        {"3 point cw OM5MF [OM5MF]", "4 point cw OK1KZ [OK1KZ]",
         "5 point ssb OK2PBG bonus [OK2PBG]"}}},
      {"X-QSO lines count nothing and leave no call to repeat",
       file({"START-OF-LOG: 3.0", "CALLSIGN: OM3ABC",
             "X-QSO: 3535 CW 2008-05-10 1800 OM3ABC 599 001 OM5MF 599 002",
             "QSO: 3535 CW 2008-05-11 1801 OM3ABC 599 002 OM5MF 599 003", "x-qso: 3535 CW",
             "X-QSO: 3535 CW 2008-05-12 1802 OM3ABC 599 003 OM5MF 599 003", "END-OF-LOG:"}),
       {"OM3ABC",
        "05",
        "08",
        "2008-05-11",
        "2008-05-11",
        true,
        {"3 x-qso [OM5MF]", "4 point cw OM5MF [OM5MF]", "5 x-qso []", "6 x-qso [OM5MF]"}}},
      {"incomplete lines: too few words before the exchange or in it",
       file({"START-OF-LOG: 3.0", "CALLSIGN: OM3ABC", "QSO:", "QSO: 3535 CW 2008-05-11",
             "QSO: 3535 CW 2008-05-11 1800", "QSO: 3535 CW 2008-05-11 1800 OM3ABC",
             "QSO: 3535 CW 2008-05-11 1800 OM3ABC OK1KZ", "QSO: 3720 PH 2008-05-12 1800 OM3ABC",
             "END-OF-LOG:"}),
       {"OM3ABC",
        "05",
        "08",
        "2008-05-11",
        "2008-05-11",
        true,
        {"3 incomplete []", "4 incomplete []", "5 incomplete []", "6 incomplete []",
         "7 point cw OK1KZ [OK1KZ]", "8 incomplete []"}}},
      {"other modes count nothing; a log of them alone has nothing to count",
       file({"START-OF-LOG: 3.0", "CALLSIGN: OM3ABC",
             "QSO: 3580 RY 2008-05-11 1800 OM3ABC 599 001 OM5MF 599 002",
             "QSO: 145500 FM 2008-05-12 1800 OM3ABC 59 001 OK1KZ 59 002",
             "QSO: 3573 DG 2008-05-13 1800 OM3ABC -10 001 OK2PBG -12 002",
             "QSO: 3535 CWR 2008-05-13 1800 OM3ABC 599 001 OK2PBG 599 002", "END-OF-LOG:"}),
       {"OM3ABC",
        "",
        "",
        "",
        "",
        false,
        {"3 mode [OM5MF]", "4 mode [OK1KZ]", "5 mode [OK2PBG]", "6 mode [OK2PBG]"}}},
      {"repeats within each mode; the same call on CW and SSB",
       file({"START-OF-LOG: 3.0", "CALLSIGN: OM3ABC",
             "QSO: 3720 PH 2008-05-11 1800 OM3ABC 59 001 OK1KZ 59 001",
             "QSO: 3535 CW 2008-05-11 1801 OM3ABC 599 002 OK1KZ 599 002",
             "QSO: 3720 SSB 2008-05-11 1802 OM3ABC 59 003 OK1KZ 59 003",
             "QSO: 3535 cw 2008-05-11 1803 OM3ABC 599 004 ok1kz 599 004",
             "QSO: 3580 RY 2008-05-11 1804 OM3ABC 599 005 OK1KZ 599 005",
             "QSO: 3535 CW 2008-05-11 1805 OM3ABC 599 006 OK1KZ/P 599 006", "END-OF-LOG:"}),
       {"OM3ABC",
        "05",
        "08",
        "2008-05-11",
        "2008-05-11",
        true,
        {"3 point ssb OK1KZ bonus [OK1KZ]", "4 point cw OK1KZ [OK1KZ]",
         "5 repeat ssb OK1KZ of 3 [OK1KZ]", "6 repeat cw OK1KZ of 4 [ok1kz]", "7 mode [OK1KZ]",
         "8 point cw OK1KZ/P [OK1KZ/P]"}}},
      {"call lengths: 4 to 17 bytes count",
       file({"START-OF-LOG: 3.0", "CALLSIGN: OM3ABC",
             "QSO: 3535 CW 2008-05-11 1800 OM3ABC 599 001 OK1 599 001",
             "QSO: 3535 CW 2008-05-11 1801 OM3ABC 599 002 OK1K 599 002",
             "QSO: 3535 CW 2008-05-11 1802 OM3ABC 599 003 OK1KZ/P/MM/QRP/XY 599 003",
             "QSO: 3535 CW 2008-05-11 1803 OM3ABC 599 004 OK1KZ/P/MM/QRP/XYZ 599 004",
             "QSO: 3720 PH 2008-05-12 1804 OM3ABC 59 005 OK1 59 005", "END-OF-LOG:"}),
       {"OM3ABC",
        "05",
        "08",
        "2008-05-11",
        "2008-05-11",
        true,
        {"3 call [OK1]", "4 point cw OK1K [OK1K]",
         "5 point cw OK1KZ/P/MM/QRP/XY [OK1KZ/P/MM/QRP/XY]", "6 call [OK1KZ/P/MM/QRP/XYZ]",
         "7 call [OK1]"}}},
      {"own call: the first CALLSIGN with a value, its first word, in capitals",
       file({"START-OF-LOG: 3.0", "CALLSIGN:", "CALLSIGN: \t ", "Callsign : om3abc/p  (QRP)",
             "CALLSIGN: OK9XXX", "END-OF-LOG:"}),
       {"OM3ABC/P", "", "", "", "", false, {}}},
      {"no own call",
       file({"START-OF-LOG: 3.0", "CALLSIGN:", "END-OF-LOG:"}),
       {"", "", "", "", "", false, {}}},
      {"dates across days; the stage date is the last CW contact's, counting or not",
       file({"START-OF-LOG: 3.0", "CALLSIGN: OM3ABC",
             "QSO: 3535 CW 2008-05-12 1800 OM3ABC 599 001 OM5MF 599 001",
             "QSO: 3535 CW 2008-05-11 2359 OM3ABC 599 002 OK1KZ 599 002",
             "QSO: 3720 PH 2008-06-13 0001 OM3ABC 59 003 OK2PBG 59 003",
             "QSO: 3535 CW 2007-04-30 0002 OM3ABC 599 004 OK1 599 004",
             "QSO: 3720 PH 2009-07-01 0003 OM3ABC 59 005 OK1 59 005",
             "QSO: 3580 RY 2010-08-01 0003 OM3ABC 599 005 OK2PBG 599 005", "END-OF-LOG:"}),
       {"OM3ABC",
        "04",
        "07",
        "2008-05-11",
        "2008-06-13",
        true,
        {"3 point cw OM5MF [OM5MF]", "4 point cw OK1KZ [OK1KZ]",
         "5 point ssb OK2PBG bonus [OK2PBG]", "6 call [OK1]", "7 call [OK1]", "8 mode [OK2PBG]"}}},
      {"the stage date of an SSB log is its last SSB contact's",
       file({"START-OF-LOG: 3.0", "CALLSIGN: OM3ABC",
             "QSO: 3720 PH 2008-05-11 1800 OM3ABC 59 001 OM5MF 59 001",
             "QSO: 3720 PH 2008-06-11 1801 OM3ABC 59 002 OM5MF 59 002",
             "QSO: 3580 RY 2010-08-01 0003 OM3ABC 599 005 OK2PBG 599 005", "END-OF-LOG:"}),
       {"OM3ABC",
        "06",
        "08",
        "2008-05-11",
        "2008-06-11",
        true,
        {"3 point ssb OM5MF bonus [OM5MF]", "4 repeat ssb OM5MF of 3 [OM5MF]", "5 mode [OK2PBG]"}}},
      {"no START-OF-LOG line: nothing is read",
       file({"CALLSIGN: OM3ABC", "QSO: 3535 CW 2008-05-11 1800 OM3ABC 599 001 OM5MF 599 001"}),
       {"", "", "", "", "", false, {}}},
      {"an empty file", "", {"", "", "", "", "", false, {}}},
  };
  for (const row& r : rows) {
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the streamed text
    // names the row.
    EXPECT_EQ(read(r.bytes), r.expected) << r.what;
  }
}

// The month and year are characters 5-6 and 2-3 of the date word, as many as it has.
TEST(ReadCabrilloLog, MonthAndYearFromShortDates) {
  struct row {
    const char* date;
    const char* month;
    const char* year;
  };
  const row rows[] = {
      {"2008-05-11", "05", "08"},
      {"20080511", "51", "08"},
      {"2008-0", "0", "08"},
      {"2008-", "", "08"},
      {"200", "", "0"},
      {"20", "", ""},
      {"x", "", ""},
  };
  for (const row& r : rows) {
    // One CW contact and no CALLSIGN line: the single contact is the stage date's source, and both
    // ends of the date range.
    const reading got = read(file({"START-OF-LOG: 3.0", std::string("QSO: 3535 CW ") + r.date +
                                                            " 1800 OM3ABC 599 001 OM5MF 599 001"}));
    EXPECT_EQ(got.month, r.month) << r.date;
    EXPECT_EQ(got.year, r.year) << r.date;
    // The date range keeps the word exactly as written, even a lone "x".
    EXPECT_EQ(got.earliest, r.date);
  }
}

// Lines end at LF. A CR counts as trimmable blank at the ends of a tag or value, but does not
// separate words inside one. These logs carry no CALLSIGN line, and their contacts score all the
// same.
TEST(ReadCabrilloLog, LinesAsTheProgramSplitsThem) {
  struct row {
    const char* what;
    std::string bytes;
    std::vector<std::string> entries;
  };
  // Two rows cut this string by position: substr(4) drops "QSO:", and substr(0, 44) stops just
  // before the received call. Changing the width of a field ahead of that call shifts the second
  // cut.
  const std::string qso = "QSO: 3535 CW 2008-05-11 1800 OM3ABC 599 001 OM5MF 599 001";
  // An empty list means that no contact was taken: the start tag was not recognised because a BOM
  // stood inside it, or the log had already ended.
  const row rows[] = {
      {"CR LF", "START-OF-LOG:\r\n" + qso + "\r\n", {"2 point cw OM5MF [OM5MF]"}},
      {"a lone CR inside a line is part of it, but trimmed at the value's end",
       "START-OF-LOG:\r\n" + qso + "\r\r\n",
       {"2 point cw OM5MF [OM5MF]"}},
      {"a CR in the received call",
       "START-OF-LOG:\n" + qso.substr(0, 44) + "OM\r5MF 599 001\n",
       {"2 point cw OM\r5MF [OM\r5MF]"}},
      {"a BOM only at the very start",
       "\xEF\xBB\xBFSTART-OF-LOG:\n" + qso,
       {"2 point cw OM5MF [OM5MF]"}},
      {"a BOM elsewhere is part of the tag", "\n\xEF\xBB\xBFSTART-OF-LOG:\n" + qso, {}},
      {"blank lines before START-OF-LOG count as lines",
       "\n\n \t\nSTART-OF-LOG: 3.0\n\n" + qso + "\n",
       {"6 point cw OM5MF [OM5MF]"}},
      {"blanks around the tag",
       "  start-of-log  :\n \t QsO\t:" + qso.substr(4) + "\n",
       {"2 point cw OM5MF [OM5MF]"}},
      {"a tag is what stands before the first colon",
       "START-OF-LOG:\nQSO: 3535 CW 2008-05-11 18:00 OM3ABC 599 001 OM5MF 599 001\n"
       "QSO 2: 3535 CW 2008-05-11 1800 OM3ABC 599 001 OM5MF 599 001\n"
       "QSO 3535 CW 2008-05-11 1800 OM3ABC 599 001 OM5MF 599 001\n",
       {"2 point cw OM5MF [OM5MF]"}},
      {"END-OF-LOG with a value ends the log too",
       "START-OF-LOG:\nEND-OF-LOG: cut here\n" + qso + "\n",
       {}},
  };
  for (const row& r : rows) {
    EXPECT_EQ(read(r.bytes).entries, r.entries) << r.what;
  }
}

// Checks the listing's indexes and texts, which the flattened readings do not show directly, and
// then the two edge cases of no listing and no contacts.
TEST(ReadCabrilloLog, Listing) {
  // Kept in a named string because the shown calls point into it and must not outlive it.
  const std::string bytes =
      file({"START-OF-LOG: 3.0", "CALLSIGN: OM3ABC", "SOAPBOX: 73",
            "QSO: 3535 CW 2008-05-11 1800 OM3ABC 599 001 om5mf 599 001",
            "X-QSO: 3535 CW 2008-05-11 1801 OM3ABC 599 002 OK1KZ 599 002",
            "QSO: 3535 CW 2008-05-11 1802 OM3ABC 599 003 OM5MF 599 003", "END-OF-LOG:"});
  stage_log log(test_key);
  stage_listing listing;
  read_cabrillo_log(bytes, log, &listing);
  EXPECT_EQ(log.format, log_format::cabrillo);
  // ASSERT stops the test here, since the lines below index entries 0 to 2.
  ASSERT_EQ(log.entries.size(), 3u);
  // first and last are entry indexes, both inclusive, so three entries give 0 and 2.
  EXPECT_EQ(listing.first, 0u);
  EXPECT_EQ(listing.last, 2u);
  EXPECT_EQ(std::vector<std::size_t>(log.lines.begin(), log.lines.end()),
            (std::vector<std::size_t>{3, 4, 5}));
  EXPECT_EQ(listing.repeat_of[2], 0u);
  EXPECT_EQ(std::vector<std::size_t>(listing.blank_columns.begin(), listing.blank_columns.end()),
            (std::vector<std::size_t>{0, 0, 0}));
  // The shown calls are the log's own bytes.
  EXPECT_EQ(listing.shown_calls[0].data(), bytes.data() + bytes.find("om5mf"));
  EXPECT_EQ(listing.heading, " Format logu: Cabrillo (riadky QSO: 4-6)\n");
  EXPECT_EQ(listing.notices, "");
  // One stored call for three entries: "om5mf" and "OM5MF" fold into the same one, and the X-QSO
  // line's OK1KZ is not stored, so a later contact with it would not be a repeat.
  EXPECT_EQ(log.calls.size(), 1u);
  EXPECT_EQ(log.entries[0].call, log.entries[2].call);

  stage_log plain(test_key);
  // The listing argument may be left out; entries and own call are read just the same.
  read_cabrillo_log(bytes, plain);
  EXPECT_EQ(plain.entries.size(), 3u);
  EXPECT_EQ(plain.own_call, "OM3ABC");

  stage_log empty(test_key);
  stage_listing none;
  read_cabrillo_log("START-OF-LOG: 3.0\nCALLSIGN: OM3ABC\nEND-OF-LOG:\n", empty, &none);
  // With no contacts, last is below first, so a loop over the inclusive range does not run. Code
  // that uses the two must allow for this before taking last as an index.
  EXPECT_LT(none.last, none.first);
  EXPECT_TRUE(none.shown_calls.empty());
  EXPECT_EQ(none.heading, " Format logu: Cabrillo (ziadne riadky QSO)\n");
}

TEST(SplitCabrilloLine, Table) {
  struct row {
    const char* line;
    bool tagged;
    const char* tag;
    const char* value;
  };
  // Tag and value are trimmed of spaces, tabs and CR at both ends, and split at the first colon,
  // so "a: b" stays whole as a value. Letter case is kept, which leaves it to the reader to match
  // "x-qso". A lone colon is tagged with an empty tag, whereas text without a colon is untagged
  // and comes back with both parts empty.
  const row rows[] = {
      {"QSO: 3535 CW", true, "QSO", "3535 CW"},
      {" \t x-qso \r: \t 3535 \r\t", true, "x-qso", "3535"},
      {"CALLSIGN:", true, "CALLSIGN", ""},
      {":", true, "", ""},
      {"SOAPBOX: a: b", true, "SOAPBOX", "a: b"},
      {"no colon here", false, "", ""},
      {"", false, "", ""},
  };
  for (const row& r : rows) {
    const cabrillo_line got = split_cabrillo_line(r.line);
    EXPECT_EQ(got.tagged, r.tagged) << r.line;
    EXPECT_EQ(got.tag, r.tag) << r.line;
    EXPECT_EQ(got.value, r.value) << r.line;
  }
}

TEST(ReadCabrilloContact, Table) {
  struct row {
    const char* value;
    bool complete;
    const char* mode;
    const char* date;
    const char* call;
  };
  // The words after the time are halved, rounding down, and the received call is the first word of
  // the second half. Six words put it at index 3, which is R1; nine words also halve to 4, so the
  // odd last word T is ignored. One word halves to 0 and leaves no received call, so the contact
  // is incomplete, and then mode, date and call are all empty even though the line has a mode and
  // date.
  const row rows[] = {
      {"3535 CW 2008-05-11 1800 OM3ABC 599 001 OK1KZ 599 014", true, "CW", "2008-05-11", "OK1KZ"},
      {"3535 CW 2008-05-11 1800 OM3ABC 599 001 OK1KZ 599 014 1", true, "CW", "2008-05-11", "OK1KZ"},
      {"3535  CW\t\t2008-05-11 \t 1800    A B", true, "CW", "2008-05-11", "B"},
      {"3535 CW 2008-05-11 1800 A B 0", true, "CW", "2008-05-11", "B"},
      {"3535 CW 2008-05-11 1800 S1 S2 S3 R1 R2 R3", true, "CW", "2008-05-11", "R1"},
      {"3535 CW 2008-05-11 1800 S1 S2 S3 S4 R1 R2 R3 R4 T", true, "CW", "2008-05-11", "R1"},
      {"3535 CW 2008-05-11 1800 A", false, "", "", ""},
      {"3535 CW 2008-05-11 1800", false, "", "", ""},
      {"3535 CW 2008-05-11", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const row& r : rows) {
    const cabrillo_contact got = read_cabrillo_contact(r.value);
    EXPECT_EQ(got.complete, r.complete) << r.value;
    EXPECT_EQ(got.mode, r.mode) << r.value;
    EXPECT_EQ(got.date, r.date) << r.value;
    EXPECT_EQ(got.call, r.call) << r.value;
  }
}

TEST(CabrilloMode, Table) {
  // The whole word must match, whatever its case: "SS" and "SSBB" around "SSB", or "C" and "CW2"
  // around "CW", give none.
  const std::pair<const char*, contact_mode> rows[] = {
      {"CW", contact_mode::cw},     {"cw", contact_mode::cw},   {"Cw", contact_mode::cw},
      {"PH", contact_mode::ssb},    {"ph", contact_mode::ssb},  {"SSB", contact_mode::ssb},
      {"USB", contact_mode::ssb},   {"lsb", contact_mode::ssb}, {"RY", contact_mode::none},
      {"FM", contact_mode::none},   {"DG", contact_mode::none}, {"CW2", contact_mode::none},
      {"C", contact_mode::none},    {"", contact_mode::none},   {"SS", contact_mode::none},
      {"SSBB", contact_mode::none},
  };
  for (const auto& [word, mode] : rows) {
    EXPECT_EQ(cabrillo_mode(word), mode) << word;
  }
}

// More contacts than the reader numbers at once: 300 calls in turn on CW,
// with an SSB contact of the same call after every third, and a line of another
// mode between them.
TEST(ReadCabrilloLog, ManyContactsEachItsFate) {
  std::string bytes = "START-OF-LOG: 3.0\n";
  std::vector<std::string> expected;
  std::map<std::string, std::size_t> first_line;  // mode and call -> line (from 1)
  std::size_t line = 1;
  // Appends one contact to the log and, alongside, the text expected for it, working out the fate
  // with a plain map as an independent check on the reader.
  auto add = [&](const std::string& mode, const std::string& call) {
    bytes += "QSO: 3535 " + mode + " 2008-05-11 1800 OM3ABC 599 001 " + call + " 599 001\n";
    std::string text = std::to_string(++line);
    // Another mode is left out of the map, so it neither becomes a repeat nor turns a later
    // contact into one.
    if (mode == "RY") {
      text += " mode";
    } else {
      const std::string counted = mode == "CW" ? "cw " : "ssb ";
      // The key joins mode and call, so the same call on CW and on SSB scores once each. emplace
      // leaves an existing entry alone, so a third contact still refers to the first one's line,
      // not to the second's.
      auto [first, is_new] = first_line.emplace(counted + call, line);
      text += is_new ? " point " + counted + call + (mode == "PH" ? " bonus" : "")
                     : " repeat " + counted + call + " of " + std::to_string(first->second);
    }
    expected.push_back(text + " [" + call + "]");
  };
  for (int i = 0; i < 1000; ++i) {
    const std::string call = "C" + std::to_string(1000 + i % 300);
    add("CW", call);
    // As 300 is divisible by 3, the SSB contacts keep to the same 100 calls: 334 contacts make 100
    // points and 234 repeats. CW has 300 points and 700 repeats, and with 143 RY lines the log
    // holds 1477 contacts.
    if (i % 3 == 0) add("PH", call);
    if (i % 7 == 0) add("RY", call);
  }
  EXPECT_EQ(read(bytes).entries, expected);
}

// A million short lines and a line of a hundred thousand words: read again from
// the start for each line or word, either would run far over the test's time limit.
TEST(ReadCabrilloLog, LongInputs) {
  std::string many = "START-OF-LOG: 3.0\n";
  // Each bare tag still makes an entry, an incomplete one, so the count must come out at exactly a
  // million.
  for (int i = 0; i < 1000000; ++i) many += "QSO:\n";
  std::string wide = "START-OF-LOG: 3.0\nQSO: 3535 CW 2008-05-11 1800";
  // With 100000 words after the time, the second half starts at index 50000, and that is where the
  // one real call is placed. An index off by one would find "599" instead.
  for (int i = 0; i < 100000; ++i) wide += i == 50000 ? " OM5MF" : " 599";
  wide += "\n";
  stage_log a(test_key);
  read_cabrillo_log(many, a);
  EXPECT_EQ(a.entries.size(), 1000000u);
  stage_log b(test_key);
  read_cabrillo_log(wide, b);
  // ASSERT guards the access to entry 0 on the next line.
  ASSERT_EQ(b.entries.size(), 1u);
  EXPECT_EQ(b.calls.text(b.entries[0].call), "OM5MF");
}

}  // namespace
}  // namespace zubrika
