/*
 * Checks the warnings shown about a log once it has been read. The log comes from SD lines through
 * read_lines, from export bytes through the Cabrillo or ADIF reader, or is a stage_log filled by
 * hand; print_log_notices turns it and the power in use into text. Most cases compare that text
 * whole, so wording, order and line ends all count. The command line hint at the end is tested
 * apart, without a log.
 */
#include "log_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adif_log.h"
#include "cabrillo_log.h"
#include "test_log.h"

namespace zubrika {
namespace {

// The flag returned has to be true exactly when text was added. The string starts empty, so what
// it holds afterwards comes from this one call.
std::string notices_of(const stage_log& log, bool is_qrp) {
  std::string out;
  const bool shown = print_log_notices(out, log, is_qrp);
  EXPECT_EQ(shown, !out.empty());
  return out;
}

// The dialogue's notices on SD logs: each when it holds, in their order, none when
// nothing holds.
TEST(LogNotices, SdLogs) {
  struct row {
    const char* name;
    std::vector<std::string> lines;
    bool is_qrp;
    std::string notices;
  };
  const std::string sample_head[] = {"hdr", "OM3ABC     QRO   JN88NE"};
  const row rows[] = {
      {"a clean log", {qso("05", "OK1KZ"), qso("15", "OK1KZ")}, false, ""},
      {"overlap and the SSB block first",
       {qso("15", "OM5MF"), qso("05", "OK1KZ"), qso("15", "OL7Q"), qso("05", "OK2AB")},
       false,
       " Pozor: bloky CW a SSB sa prekryvaju (riadky 4-5).\n"
       " Pozor: blok SSB zacina pred blokom CW; riadky pred CW sa nepocitaju.\n"
       " Pozor: blok CW konci za blokom SSB; riadky za SSB sa nepocitaju.\n"
       " Pozor: spojenia mimo pocitanych riadkov (riadky 3, 6)\n"
       " Pozor: druh nesedi s kodom 05/15 (riadok 5)\n"},
      {"a contact after a line that is no contact",
       {qso("05", "OK1KZ"), "x", qso("05", "DL1ABC")},
       false,
       " Pozor: spojenia mimo pocitanych riadkov (riadok 5)\n"},
      {"small letters",
       {qso("05", "OK1KZ"), qso("05", "ok1kz"), qso("05", "OM5mf"), qso("05", "OK1KZ")},
       false,
       " Pozor: male pismena v znacke (riadky 4, 5)\n"},
      {"QRP stated, QRO used", {qso("05", "OK1KZ")}, false, ""},
  };
  for (const row& r : rows) {
    std::vector<std::string> lines(std::begin(sample_head), std::end(sample_head));
    lines.insert(lines.end(), r.lines.begin(), r.lines.end());
    const auto read = read_lines(lines);
    EXPECT_EQ(notices_of(read->log, r.is_qrp), r.notices) << r.name;
  }
}

TEST(LogNotices, OwnCallAndPower) {
  struct row {
    std::string line2;
    bool is_qrp;
    std::string notices;
  };
  // is_qrp is the power the evaluation uses, the word in line2 the one the log states. Three
  // blanks before the call lose the call but not the power, so that row gives both notices, the
  // call's first.
  const row rows[] = {
      {"OM3ABC     QRO   JN88NE", false, ""},
      {"OM3ABC     QRP   JN88NE", true, ""},
      {"OM3ABC     QRP   JN88NE", false, " Pozor: log uvadza vykon QRP, vyhodnocuje sa ako QRO.\n"},
      {"OM3ABC     QRO   JN88NE", true,
       " Pozor: log uvadza iny vykon ako QRP, vyhodnocuje sa ako QRP.\n"},
      {"   OM3ABC QRP", false,
       " Pozor: v logu chyba vlastna znacka; doplnte ju na stranke.\n"
       " Pozor: log uvadza vykon QRP, vyhodnocuje sa ako QRO.\n"},
      {"OM3ABC qrp", false, ""},     // the word exactly, in capitals
      {"OM3ABC\tQRP x", false, ""},  // words are separated by blanks only
      {"OM3ABC QRPP", false, ""},
      {"om3abc QRO", false, " Pozor: v logu chyba vlastna znacka; doplnte ju na stranke.\n"},
      {"DL1ABC QRO", false, " Pozor: v logu chyba vlastna znacka; doplnte ju na stranke.\n"},
  };
  for (const row& r : rows) {
    const auto read = read_lines({"hdr", r.line2, qso("05", "OK1KZ")});
    EXPECT_EQ(notices_of(read->log, r.is_qrp), r.notices) << r.line2 << " " << r.is_qrp;
  }
}

// Five line numbers at most, then ", ...", and never more than 79 characters after the
// margin, whatever the numbers' widths.
TEST(LogNotices, FiveLinesAtMostAndTheWidth) {
  std::vector<std::string> lines = {"hdr", "OM3ABC x", qso("05", "OK1KZ"), "x"};
  for (int i = 0; i < 7; ++i) lines.push_back(qso("05", "DL" + std::to_string(i) + "AB"));
  auto read = read_lines(lines);
  EXPECT_EQ(notices_of(read->log, false),
            " Pozor: spojenia mimo pocitanych riadkov (riadky 5, 6, 7, 8, 9, ...)\n");

  // Filled by hand, as numbers this wide would need a log of a billion lines. Two of them fit: 49
  // characters before, 20 for the pair and 7 for the dots, bracket and newline make 76 of the 81
  // allowed; a third would make 87.
  stage_log log(run_hash_key());
  log.own_call = "OM3ABC";
  log.warnings.outside_lines = {999999990, 999999991, 999999992, 999999993, 999999994, 999999995};
  const std::string text = notices_of(log, false);
  EXPECT_LE(text.size(), 1u + 79u + 1u) << text;
  EXPECT_EQ(text.substr(text.size() - 7), ", ...)\n") << text;
}

TEST(LogNotices, Exports) {
  struct row {
    const char* name;
    std::string bytes;
    bool is_qrp;
    std::string notices;
  };
  const std::string qso_line = "QSO: 3535 CW 2008-05-11 1800 OM3ABC 599 001 OK1KZ 599 014\n";
  // A missing CONTEST or an empty CATEGORY-POWER raises no notice. The call inside qso_line does
  // not stand in for CALLSIGN, so the row without that header has no own call. Unlike in SD logs,
  // qrp in small letters counts as the power.
  const row rows[] = {
      {"a clean Cabrillo log",
       "START-OF-LOG: 3.0\nCALLSIGN: OM3ABC\nCONTEST: TAVU\nCATEGORY-POWER: HIGH\n" + qso_line +
           "END-OF-LOG:\n",
       false, ""},
      {"another contest, cut",
       "START-OF-LOG: 3.0\nCALLSIGN: OM3ABC\nCONTEST: CQ-WW-CW\n" + qso_line, false,
       " Pozor: log je z ineho preteku (CQ-WW-CW).\n"
       " Pozor: export je neuplny, chyba v nom END-OF-LOG:.\n"},
      {"the contest in small letters",
       "START-OF-LOG: 3.0\nCALLSIGN: OM3ABC\nCONTEST: om-tavu\n" + qso_line + "END-OF-LOG:\n",
       false, ""},
      {"QRP stated, QRO used",
       "START-OF-LOG: 3.0\nCALLSIGN: OM3ABC\nCATEGORY-POWER: qrp\n" + qso_line + "END-OF-LOG:\n",
       false, " Pozor: log uvadza vykon QRP, vyhodnocuje sa ako QRO.\n"},
      {"LOW stated, QRP used",
       "START-OF-LOG: 3.0\nCALLSIGN: OM3ABC\nCATEGORY-POWER: LOW\n" + qso_line + "END-OF-LOG:\n",
       true, " Pozor: log uvadza iny vykon ako QRP, vyhodnocuje sa ako QRP.\n"},
      {"no power stated, QRP used",
       "START-OF-LOG: 3.0\nCALLSIGN: OM3ABC\nCATEGORY-POWER:\n" + qso_line + "END-OF-LOG:\n", true,
       ""},
      {"no own call", "START-OF-LOG: 3.0\n" + qso_line + "END-OF-LOG:\n", false,
       " Pozor: v logu chyba vlastna znacka; doplnte ju na stranke.\n"},
      {"an ADIF log cut, another contest",
       "<EOH><CALL:5>OK1KZ<MODE:2>CW<STATION_CALLSIGN:6>OM3ABC<CONTEST_ID:5>SPDXC<EOR>"
       "<CALL:5>OM5MF",
       false,
       " Pozor: log je z ineho preteku (SPDXC).\n"
       " Pozor: export je neuplny, za poslednym <EOR> su este polia.\n"},
      {"an ADIF log of TAVU",
       "<EOH><CALL:5>OK1KZ<MODE:2>CW<STATION_CALLSIGN:6>OM3ABC<CONTEST_ID:4>tavu<EOR>", false, ""},
  };
  for (const row& r : rows) {
    stage_log log(run_hash_key());
    // S of START-OF-LOG picks the Cabrillo reader, anything else the ADIF one, so a new Cabrillo
    // row has to begin with S.
    if (r.bytes[0] == 'S') {
      read_cabrillo_log(r.bytes, log);
    } else {
      read_adif_log(r.bytes, log);
    }
    EXPECT_EQ(notices_of(log, r.is_qrp), r.notices) << r.name;
  }
}

TEST(LogNotices, DetailsHint) {
  struct row {
    bool power_from_argument, is_qrp;
    std::string path, line;
  };
  // The power word is part of the command just when it came as an argument: the first row runs as
  // QRP without naming it. A path with a blank is quoted, and the ESC byte shows as ?.
  const row rows[] = {
      {false, true, "OM3ABC.ALL", " Podrobne vyhodnotenie: zubrika --details OM3ABC.ALL\n"},
      {true, true, "OM3ABC.ALL", " Podrobne vyhodnotenie: zubrika --details QRP OM3ABC.ALL\n"},
      {true, false, "a b.cbr", " Podrobne vyhodnotenie: zubrika --details QRO \"a b.cbr\"\n"},
      {false, false, "x\x1b.adi", " Podrobne vyhodnotenie: zubrika --details x?.adi\n"},
  };
  for (const row& r : rows) {
    std::string out;
    print_details_hint(out, r.power_from_argument, r.is_qrp, r.path);
    EXPECT_EQ(out, r.line);
  }
}

}  // namespace
}  // namespace zubrika
