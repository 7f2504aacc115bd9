#include "overview_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace zubrika {
namespace {

overview_row row_of(const char* file, const char* month, const char* year) {
  tally t;
  t.month = month;
  t.year = year;
  return {file, result_of(t)};
}

TEST(OverviewRows, HasStage) {
  struct row {
    const char* month;
    const char* year;
    bool stage;
  };
  const row rows[] = {
      {"01", "08", true},  {"09", "99", true},  {"10", "00", true},  {"12", "07", true},
      {"00", "08", false}, {"13", "08", false}, {"19", "08", false}, {"20", "08", false},
      {"1", "08", false},  {"01", "8", false},  {"", "", false},     {"0a", "08", false},
      {"01", "0x", false}, {" 1", "08", false}, {"01", "-8", false}, {"001", "08", false},
  };
  for (const row& r : rows) {
    EXPECT_EQ(row_of("a.ALL", r.month, r.year).result.has_stage, r.stage)
        << r.month << "/" << r.year;
  }
}

TEST(OverviewRows, Order) {
  struct row {
    overview_row first;
    overview_row second;
  };
  const row rows[] = {
      {row_of("b.ALL", "05", "07"), row_of("a.ALL", "01", "08")},  // year first
      {row_of("b.ALL", "02", "08"), row_of("a.ALL", "11", "08")},  // then month
      {row_of("a.ALL", "02", "08"), row_of("b.ALL", "02", "08")},  // then the name
      {row_of("z.ALL", "12", "99"), row_of("a.ALL", "13", "08")},  // a stage before none
      {row_of("z.ALL", "12", "99"), row_of("a.ALL", "", "")},
      {row_of("A.ALL", "", ""), row_of("a.ALL", "", "")},         // bytewise: capitals first
      {row_of("z.ALL", "", ""), row_of("\xc3\xa9.ALL", "", "")},  // bytes beyond ASCII last
  };
  for (const row& r : rows) {
    EXPECT_TRUE(comes_before(r.first, r.second)) << r.first.file << " " << r.second.file;
    EXPECT_FALSE(comes_before(r.second, r.first)) << r.first.file << " " << r.second.file;
  }
}

TEST(OverviewRows, CsvField) {
  struct row {
    const char* text;
    const char* field;
  };
  const row rows[] = {
      {"", ""},
      {"OM3ABC.ALL", "OM3ABC.ALL"},
      {"a b.ALL", "a b.ALL"},
      {"a,b.ALL", "\"a,b.ALL\""},
      {"say \"hi\".ALL", "\"say \"\"hi\"\".ALL\""},
      {"\"", "\"\"\"\""},
      {"a\rb", "\"a\rb\""},
      {"a\nb", "\"a\nb\""},
      {"\xc3\xa9.ALL", "\xc3\xa9.ALL"},
  };
  for (const row& r : rows) EXPECT_EQ(csv_field(r.text), r.field) << r.text;
}

// A name or call that a spreadsheet would take for a formula gets a ' in front, and
// is then quoted as any other field; the mark counts only in the first byte.
TEST(OverviewRows, CsvOutsideField) {
  struct row {
    const char* text;
    const char* field;
  };
  const row rows[] = {
      {"", ""},
      {"OM3ABC.ALL", "OM3ABC.ALL"},
      {"=1+2.ALL", "'=1+2.ALL"},
      {"+A.ALL", "'+A.ALL"},
      {"-B.ALL", "'-B.ALL"},
      {"@C.ALL", "'@C.ALL"},
      {"=", "'="},
      {"=A,B.ALL", "\"'=A,B.ALL\""},
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"a=b.ALL", "a=b.ALL"},
      {" =A.ALL", " =A.ALL"},
      {"'A.ALL", "'A.ALL"},
      {"OM3-P", "OM3-P"},
  };
  for (const row& r : rows) EXPECT_EQ(csv_outside_field(r.text), r.field) << r.text;
}

TEST(OverviewRows, Fitted) {
  struct row {
    const char* text;
    std::size_t width;
    const char* shown;
  };
  const row rows[] = {
      {"OM3ABC", 10, "OM3ABC"},
      {"OM3ABCDEFG", 10, "OM3ABCDEFG"},  // exactly as wide
      {"OM3ABCDEFGH", 10, "OM3ABCDEF~"},
      {"", 3, ""},
      {"abcd", 1, "~"},
      // A character of valid UTF-8 is one column and never cut.
      {"\xc3\xa9\xc3\xa9\xc3\xa9", 3, "\xc3\xa9\xc3\xa9\xc3\xa9"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 3, "\xc3\xa9\xc3\xa9~"},
      {"\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac", 2, "\xe2\x82\xac~"},
      // The first byte that leads a character of two bytes and the last that leads one
      // of three; the byte below the first (an overlong form) leads none.
      {"\xc2\xa0\xc2\xa0\xc2\xa0", 3, "\xc2\xa0\xc2\xa0\xc2\xa0"},
      {"\xef\xbf\xbd\xef\xbf\xbd", 2, "\xef\xbf\xbd\xef\xbf\xbd"},
      {"\xc1\xa1\xc1\xa1", 3, "\xc1\xa1~"},
      // Any other text is a column a byte (a code page's letters).
      {"\xe9\xe9\xe9\xe9", 3, "\xe9\xe9~"},
      {"\xc3\xa9\xe9", 2, "\xc3~"},
  };
  for (const row& r : rows) EXPECT_EQ(fitted(r.text, r.width), r.shown) << r.text;
}

TEST(OverviewRows, CsvRows) {
  std::string out;
  print_csv_header(out);
  overview_row row = row_of("a,b.ALL", "02", "08");
  row.result.own_call = "OM3\x1b";
  row.result.category_text = "1. QRO/CW+SSB";
  row.result.qso_cw = 8;
  row.result.qso_ssb = 7;
  row.result.points_cw = 7;
  row.result.points_ssb = 6;
  row.result.bonus = 2;
  row.result.multipliers = 8;
  row.result.result = 120;
  print_csv_row(out, row, "QRO");
  overview_row failed = row_of("x.ALL", "", "");
  failed.result = failed_result(log_error::no_memory);
  print_csv_row(out, failed, "QRP");
  EXPECT_EQ(out,
            "file,stage,call,power,category,qso_cw,qso_ssb,points_cw,points_ssb,bonus,"
            "multipliers,result,error\r\n"
            "\"a,b.ALL\",02/2008,OM3?,QRO,1. QRO/CW+SSB,8,7,7,6,2,8,120,\r\n"
            "x.ALL,,,QRP,,,,,,,,,no_memory\r\n");
}

// The error column says why a log has no figures, in the texts a script matches.
TEST(OverviewRows, CsvErrorTexts) {
  const std::pair<log_error, const char*> rows[] = {
      {log_error::none, ""},
      {log_error::unreadable, "unreadable"},
      {log_error::no_blocks, "no_blocks"},
      {log_error::no_memory, "no_memory"},
  };
  for (const auto& [error, text] : rows) {
    EXPECT_EQ(csv_error_text(error), text) << text;
    if (error == log_error::none) continue;
    std::string out;
    print_csv_row(out, {"x.ALL", failed_result(error)}, "QRO");
    EXPECT_EQ(out, std::string("x.ALL,,,QRO,,,,,,,,,") + text + "\r\n");
  }
}

TEST(OverviewRows, ConsoleRowsFitEightyColumns) {
  std::string out;
  print_overview_heading(out, "QRO");
  overview_row row = row_of("a_very_long_name_of_a_stage_log.ALL", "02", "08");
  row.result.own_call = "OM3ABCDEFGHIJ/P";
  row.result.category_text = "4. QRP/CW+SSB";
  row.result.qso_cw = 999;
  row.result.qso_ssb = 999;
  row.result.points_cw = 999;
  row.result.points_ssb = 999;
  row.result.bonus = 999;
  row.result.multipliers = 26;
  row.result.result = 77922;
  print_overview_row(out, row);
  std::size_t begin = 0;
  for (std::size_t end = out.find('\n'); end != std::string::npos;
       begin = end + 1, end = out.find('\n', begin)) {
    EXPECT_LT(end - begin, 80u) << out.substr(begin, end - begin);
  }
  EXPECT_NE(out.find(" a_very_long_~ 02/2008 OM3ABCDEF~ 4. QRP/CW+SSB"), std::string::npos) << out;
}

// The power class of a row: the run's, or under --log-power the log's own when it
// states one (QRP, or another class: QRO).
TEST(OverviewRows, PowerOfARow) {
  struct row {
    stated_power stated;
    bool run_qrp;
    bool follows_log;
    bool is_qrp;
  };
  const row rows[] = {
      {stated_power::none, false, false, false}, {stated_power::none, true, false, true},
      {stated_power::qrp, false, false, false},  {stated_power::other, true, false, true},
      {stated_power::none, false, true, false},  {stated_power::none, true, true, true},
      {stated_power::qrp, false, true, true},    {stated_power::qrp, true, true, true},
      {stated_power::other, false, true, false}, {stated_power::other, true, true, false},
  };
  for (const row& r : rows) {
    EXPECT_EQ(row_is_qrp(r.stated, r.run_qrp, r.follows_log), r.is_qrp)
        << static_cast<int>(r.stated) << r.run_qrp << r.follows_log;
  }
}

}  // namespace
}  // namespace zubrika
