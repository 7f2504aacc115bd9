#include "settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "newest_log.h"
#include "temp_dir.h"

namespace zubrika {
namespace {

namespace fs = std::filesystem;

TEST(Settings, PowerLine) {
  struct row {
    std::string text;
    bool qrp;
  };
  const row rows[] = {
      {"Power:QRP\r\nRuns:4\r\n", true},
      {"Power:QRO\r\nRuns:4\r\n", false},
      {"123456789012345678:QRP\n", true},     // ":QRP" at position 18
      {"1234567890123456789:QRP\n", true},    // at 19
      {"12345678901234567890:QRP\n", false},  // at 20
      {"Power:qrp\n", false},
      {"Power:QRO\nRuns::QRP\n", false},  // only line 1 counts
      {"", false},
      // A UTF-8 byte-order mark is no part of line 1 for the position.
      {"\xEF\xBB\xBFPower:QRP\r\n", true},
      {"\xEF\xBB\xBF"
       "1234567890123456789:QRP\n",
       true},  // at 19 after the mark
      {"\xEF\xBB\xBF"
       "12345678901234567890:QRP\n",
       false},                        // at 20 after the mark
      {"\xEF\xBBPower:QRP\n", true},  // no whole mark: bytes like any
      // A server line is never the power line.
      {"Server:x:QRP\n", false},
      {"server::QRP\n", false},
      {"\xEF\xBB\xBF \tSERVER: :QRP\n", false},
      {"Servers::QRP\n", true},
      // A UTF-16 file is not read.
      {std::string("\xFF\xFE:QRP\r\n", 8), false},
      {std::string("\xFE\xFF:QRP\r\n", 8), false},
      {"Power:QRP\xFF\xFE\n", true},
  };
  for (const row& r : rows) EXPECT_EQ(parse_settings(r.text).is_qrp, r.qrp) << r.text;
}

// QRP written on line 1 otherwise than as the mark: the run tells the user how.
TEST(Settings, QrpWithoutTheMark) {
  struct row {
    std::string text;
    bool without_mark;
  };
  const row rows[] = {
      {"Power: QRP\r\nRuns:4\r\n", true},
      {"Power:qrp\r\nRuns:4\r\n", true},
      {"Power:Qrp\n", true},
      {"QRP", true},
      {"Vykon=QRP\n", true},
      {"12345678901234567890:QRP\n", true},  // the mark at 20 selects nothing
      {"Power:qrp      .......:QRP\n", true},
      {"\xEF\xBB\xBFPower: QRP\r\n", true},
      {"Power:QRP\r\n", false},  // the mark
      {"1234567890123456789:QRP\n", false},
      {"\xEF\xBB\xBF"
       "1234567890123456789:QRP\n",
       false},
      {"Power:QRP :qrp\n", false},
      {"Power:QRO\r\nRuns:4\r\n", false},
      {"Power:QR P\n", false},
      {"Power:QRO\nPower:qrp\n", false},  // only line 1
      {"", false},
      // A server line is never the power line.
      {"Server:qrp.example.org\r\nRuns:4\r\n", false},
      {" server: QRP\n", false},
      // A UTF-16 file is not read.
      {"\xFF\xFEQRP\n", false},
      {"\xFE\xFFqrp\n", false},
  };
  for (const row& r : rows) {
    EXPECT_EQ(parse_settings(r.text).qrp_without_mark, r.without_mark) << r.text;
  }
}

// Line 2 that is a power line: the first two lines were swapped.
TEST(Settings, PowerLineSecond) {
  struct row {
    std::string text;
    bool power_second;
  };
  const row rows[] = {
      {"Server:tavu.example.org\r\nPower:QRP\r\n", true},
      {"Runs:4\r\nPower:QRO\r\n", true},
      {"x\n \tPOWER \t:QRP\n", true},
      {"x\npower:", true},
      {"x\nPoWeR::QRP", true},
      {"\xEF\xBB\xBFRuns:4\nPower:QRP\n", true},
      {"Power:QRP\r\nRuns:4\r\n", false},
      {"Power:QRP\r\n", false},
      {"Power:QRP\r\nRuns:4\r\nPower:QRP\r\n", false},  // only line 2
      {"x\nPower\n", false},                            // no colon
      {"x\nPowers:5\n", false},
      {"x\nPow er:5\n", false},
      {"x\nRuns:Power:5\n", false},  // the text before the first colon
      {"x\n\vPower:1\n", false},     // only blanks and tabs are removed
      {"", false},
      {std::string("\xFF\xFEx\0\n\0Power:1", 14), false},  // a UTF-16 file is not read
  };
  for (const row& r : rows) {
    EXPECT_EQ(parse_settings(r.text).power_line_second, r.power_second) << r.text;
  }
}

TEST(Settings, LinesAfterTheSecondAreKept) {
  settings s = parse_settings("Power:QRP\r\nRuns:4\nthird line\r\n\n \tServer:x \r\r\nlast\r");
  EXPECT_EQ(s.lines[0], "Power:QRP");
  EXPECT_EQ(s.lines[1], "Runs:4");
  EXPECT_EQ(s.later_lines, (std::vector<std::string>{"third line", "", " \tServer:x \r", "last"}));
  EXPECT_EQ(s.server, "x \r");  // a CR is no blank
  EXPECT_EQ(settings_file_text(s),
            "Power:QRP\r\nRuns:4\r\nthird line\r\n\r\n \tServer:x \r\r\nlast\r\n");
  EXPECT_EQ(settings_file_text(parse_settings("Power:QRO\nRuns:1")), "Power:QRO\r\nRuns:1\r\n");
}

TEST(Settings, ServerLine) {
  struct row {
    std::string text;
    std::optional<std::string> server;
  };
  const row rows[] = {
      {"P\nR\nServer:tavu.example.org:8080\r\n", "tavu.example.org:8080"},
      {"P\nR\nServer:https://tavu.example.org", "https://tavu.example.org"},
      {"P\nR\nServer: \t tavu.example.org \t\r\n", "tavu.example.org"},  // blanks, tabs
      {"P\nR\nServer:tavu.example.org\r", "tavu.example.org"},           // the file's last CR
      {"P\nR\nServer:a b\n", "a b"},
      {"P\nR\nServer:x\r\r\n", "x\r"},  // not a blank: kept, and found invalid later
      {"P\nR\nx\nServer:first\nServer:second\n", "first"},  // the first one
      {"P\nR\nServer x\n", std::nullopt},
      {"P\nR\nServer :x\n", std::nullopt},
      {"P\nR\nServe:x\nServer\n", std::nullopt},
      {"P\nR\nxServer:y\n", std::nullopt},
      {"P\nR\n\vServer:y\n", std::nullopt},  // only blanks and tabs before it
      {"", std::nullopt},
      // "server:" in any letter case, after any blanks and tabs.
      {"P\nR\nserver:x\nSERVER:y\n", "x"},
      {"P\nR\nSERVER:y\n", "y"},
      {"P\nR\nsErVeR:y\n", "y"},
      {"P\nR\n Server:x\n", "x"},
      {"P\nR\n\tserver:tavu.example.org\r\n", "tavu.example.org"},
      {"P\nR\n \t \tServer:\tx\n", "x"},
      // A server line with an empty text is as if absent.
      {"P\nR\nServer:\n", std::nullopt},
      {"P\nR\nServer: \t\r\n", std::nullopt},
      {"P\nR\nServer:\nServer:tavu.example.org\n", "tavu.example.org"},
      {"P\nR\n  server:  \nx\n\tSERVER:y\n", "y"},
      // Wherever it stands: lines 1 and 2 too.
      {"Server:a\nServer:b\n", "a"},
      {"P\nServer:b\nServer:c", "b"},
      {"Server:\nServer:b\nServer:c", "b"},
      {"\xEF\xBB\xBFServer:bom\r\nRuns:1\r\n", "bom"},  // the mark is no part of line 1
      {"\xEF\xBB\xBF\tserver: bom\r\n", "bom"},
      {"P\n\xEF\xBB\xBFServer:y\n", std::nullopt},  // a mark only at the file's start
      {"\xEF\xBB\xBF\xEF\xBB\xBFServer:y\n", std::nullopt},
      // A UTF-16 file is not read.
      {"\xFF\xFE\nServer:x\n", std::nullopt},
      {"\xFE\xFF\nServer:x\n", std::nullopt},
  };
  for (const row& r : rows) EXPECT_EQ(parse_settings(r.text).server, r.server) << r.text;
}

// The byte-order mark stays in line 1 for the rewrite.
TEST(Settings, ByteOrderMarkIsKept) {
  settings s = parse_settings("\xEF\xBB\xBFPower:QRP\nRuns:4\nServer:x\n");
  EXPECT_TRUE(s.is_qrp);
  EXPECT_EQ(s.lines[0], "\xEF\xBB\xBFPower:QRP");
  EXPECT_EQ(advance_counter_line(s.lines[1]), 5);
  EXPECT_EQ(settings_file_text(s), "\xEF\xBB\xBFPower:QRP\r\nRuns:5\r\nServer:x\r\n");
}

// A file saved as UTF-16: the bytes of its counter line would count, and be
// rewritten into garbage.
TEST(Settings, Utf16FileIsNotRead) {
  auto utf16 = [](std::string_view text, bool big_endian) {
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
      if (big_endian) bytes += '\0';
      bytes += c;
      if (!big_endian) bytes += '\0';
    }
    return bytes;
  };
  for (bool big_endian : {false, true}) {
    settings s = parse_settings(utf16("Power:QRP\r\nRuns:4\r\nServer:x\r\n", big_endian));
    EXPECT_TRUE(s.utf16) << big_endian;
    EXPECT_FALSE(s.is_qrp) << big_endian;
    EXPECT_FALSE(s.server) << big_endian;
    EXPECT_EQ(advance_counter_line(s.lines[1]), std::nullopt) << big_endian;
  }
  EXPECT_FALSE(parse_settings("Power:QRP\r\nRuns:4\r\n").utf16);
  EXPECT_FALSE(parse_settings("\xFF").utf16);
  EXPECT_FALSE(parse_settings("").utf16);
  EXPECT_FALSE(parse_settings("\xEF\xBB\xBFPower:QRO").utf16);
}

TEST(Settings, CounterCourse) {
  struct row {
    std::string line;
    std::string stored;  // line 2 afterwards
    run_count count;
    bool jubilee;
  };
  const row rows[] = {
      {"Runs:0", "Runs:1", 1, false},
      {"Runs:4", "Runs:5", 5, false},
      {"Runs:8", "Runs:9", 9, false},
      {"Runs:9", "Runs:10", 10, true},
      {"Runs:10", "Runs:11", 11, false},
      {"Runs:009", "Runs:10", 10, true},  // leading zeros are not kept
      {"Runs:997", "Runs:998", 998, false},
      {"Runs:998", "Runs:999", std::nullopt, false},  // not written: the file never takes 999
      {"Runs:999", "Runs:1000", 1000, false},
      {"Runs:1000", "Runs:1010", 101, false},  // the field is "100"
      {"Runs:1010", "Runs:1020", 102, false},
      {"Runs:9980", "Runs:9990", std::nullopt, false},
      {"Runs:5 xyz", "Runs:6yz", 6, false},  // the field "5 x" is consumed
      {"Runs:", "Runs:1", 1, false},
      {"Runs:abc", "Runs:1", 1, false},
      {"Runs:-5", "Runs:-4", -4, false},
      {"Runs: 7", "Runs:8", 8, false},
      {"Runs:+7", "Runs:8", 8, false},
      {"1234567890123456789:3", "1234567890123456789:4", 4, false},               // colon at 19
      {"12345678901234567890:3", "12345678901234567890:3", std::nullopt, false},  // at 20
      {"no colon", "no colon", std::nullopt, false},
      {"", "", std::nullopt, false},
      {"a:1:2", "a:2", 2, false},  // the whole three-character field goes
      // A server line is never the counter line.
      {"Server:tavu.example.org", "Server:tavu.example.org", std::nullopt, false},
      {"server:5", "server:5", std::nullopt, false},
      {" \tSERVER:", " \tSERVER:", std::nullopt, false},
      {"Servers:5", "Servers:6", 6, false},
      // Nor is a power line: its "QRP" would count as 0 and be rewritten as 1.
      {"Power:QRP", "Power:QRP", std::nullopt, false},
      {" \tpower \t:5", " \tpower \t:5", std::nullopt, false},
      {"POWER:", "POWER:", std::nullopt, false},
      {"Powers:5", "Powers:6", 6, false},
      {"Runs:Power", "Runs:1er", 1, false},
  };
  for (const row& r : rows) {
    std::string line = r.line;
    const run_count count = advance_counter_line(line);
    EXPECT_EQ(line, r.stored) << r.line;
    EXPECT_EQ(count, r.count) << r.line;
    EXPECT_EQ(is_jubilee(count), r.jubilee) << r.line;
  }
}

TEST(Settings, RewriteOnDisk) {
  temp_dir dir;
  const std::string path = dir.file("ZUBRIKA.INI");
  dir.write("ZUBRIKA.INI", "Power:QRP\nRuns:9");
  settings s = read_settings(path);
  EXPECT_TRUE(s.is_qrp);
  EXPECT_EQ(advance_run_counter(s, path), 10);
  EXPECT_EQ(dir.read("ZUBRIKA.INI"), "Power:QRP\r\nRuns:10\r\n");
  EXPECT_FALSE(fs::exists(path + ".new"));

  dir.write("ZUBRIKA.INI", "Power:QRO\nRuns:4\nServer:tavu.example.org:8080\n; note \xE1\r");
  settings with_server = read_settings(path);
  EXPECT_EQ(advance_run_counter(with_server, path), 5);
  EXPECT_EQ(dir.read("ZUBRIKA.INI"),
            "Power:QRO\r\nRuns:5\r\nServer:tavu.example.org:8080\r\n; note \xE1\r\n");
}

TEST(Settings, ServerOnTheCounterLineIsNotCounted) {
  temp_dir dir;
  const std::string path = dir.file("ZUBRIKA.INI");
  const std::string text = "Power:QRO\r\nServer:1u.example.org\r\nRuns:4\r\n";
  dir.write("ZUBRIKA.INI", text);
  settings s = read_settings(path);
  EXPECT_EQ(s.server, "1u.example.org");
  EXPECT_EQ(advance_run_counter(s, path), std::nullopt);
  EXPECT_EQ(dir.read("ZUBRIKA.INI"), text);
}

TEST(Settings, PowerOnTheCounterLineIsNotCounted) {
  temp_dir dir;
  const std::string path = dir.file("ZUBRIKA.INI");
  for (const std::string text : {"Server:tavu.example.org\r\nPower:QRP\r\n",
                                 "Runs:4\r\nPower:QRP\r\nServer:tavu.example.org\r\n"}) {
    dir.write("ZUBRIKA.INI", text);
    settings s = read_settings(path);
    EXPECT_TRUE(s.power_line_second) << text;
    EXPECT_EQ(s.server, "tavu.example.org") << text;
    EXPECT_EQ(advance_run_counter(s, path), std::nullopt) << text;
    EXPECT_EQ(dir.read("ZUBRIKA.INI"), text);
  }
}

TEST(Settings, FilesThatAreNeverWritten) {
  temp_dir dir;
  const std::string path = dir.file("ZUBRIKA.INI");

  settings missing = read_settings(path);
  EXPECT_FALSE(missing.is_qrp);
  EXPECT_EQ(advance_run_counter(missing, path), std::nullopt);
  EXPECT_FALSE(fs::exists(path));  // never created

  dir.write("ZUBRIKA.INI", "Power:QRP\n");
  settings power_only = read_settings(path);
  advance_run_counter(power_only, path);
  EXPECT_EQ(dir.read("ZUBRIKA.INI"), "Power:QRP\n");

  dir.write("ZUBRIKA.INI", "Power:QRO\nRuns:998\n");
  settings stuck = read_settings(path);
  advance_run_counter(stuck, path);
  EXPECT_EQ(dir.read("ZUBRIKA.INI"), "Power:QRO\nRuns:998\n");

  const std::string utf16(
      "\xFF\xFEP\0:\0\r\0\n\0R\0:\0"
      "4\0\r\0\n\0",
      20);
  dir.write("ZUBRIKA.INI", utf16);
  settings unread = read_settings(path);
  EXPECT_TRUE(unread.utf16);
  EXPECT_EQ(advance_run_counter(unread, path), std::nullopt);
  EXPECT_EQ(dir.read("ZUBRIKA.INI"), utf16);
}

TEST(Settings, ReadOnlyFileStaysUntouched) {
  temp_dir dir;
  const std::string path = dir.file("ZUBRIKA.INI");
  dir.write("ZUBRIKA.INI", "Power:QRO\nRuns:9\n");
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  settings s = read_settings(path);
  EXPECT_EQ(advance_run_counter(s, path), 10);  // the jubilee still counts
  EXPECT_EQ(dir.read("ZUBRIKA.INI"), "Power:QRO\nRuns:9\n");
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

TEST(Settings, UnreadableFileGivesDefaults) {
  temp_dir dir;
  fs::create_directory(dir.path() / "ZUBRIKA.INI");
  settings s = read_settings(dir.file("ZUBRIKA.INI"));
  EXPECT_FALSE(s.is_qrp);
  EXPECT_EQ(s.lines[0], "");
  EXPECT_EQ(advance_run_counter(s, dir.file("ZUBRIKA.INI")), std::nullopt);
}

TEST(Settings, MisnamedSettingsFile) {
  struct row {
    std::vector<std::string> entries;  // a final "/" makes a folder
    std::optional<std::string> misnamed;
  };
  const row rows[] = {
      {{}, std::nullopt},
      {{"ZUBRIKA.INI"}, std::nullopt},
      {{"ZUBRIKA.INI.txt"}, "ZUBRIKA.INI.txt"},
      {{"zubrika.ini"}, "zubrika.ini"},
      {{"Zubrika.Ini", "a.ALL"}, "Zubrika.Ini"},
      {{"ZUBRIKA.INI", "ZUBRIKA.INI.txt"}, std::nullopt},       // the right name is there
      {{"ZUBRIKA.INI/", "ZUBRIKA.INI.txt"}, std::nullopt},      // an entry, if no file
      {{"zubrika.ini", "ZUBRIKA.INI.txt"}, "ZUBRIKA.INI.txt"},  // the Notepad name first
      {{"ZUBRIKA.INI.txt/", "zubrika.ini"}, "zubrika.ini"},     // regular files only
      {{"zubrika.ini/"}, std::nullopt},
      {{"zubrika.ini.txt", "ZUBRIKA.INI.TXT", "ZUBRIKA.IN", "ZUBRIKA.INIx"}, std::nullopt},
  };
  for (const row& r : rows) {
    temp_dir dir;
    std::string where;
    for (const std::string& entry : r.entries) {
      where += entry + " ";
      if (entry.back() == '/') {
        fs::create_directory(dir.path() / entry.substr(0, entry.size() - 1));
      } else {
        dir.write(entry, "Power:QRP\r\nRuns:4\r\n");
      }
    }
    EXPECT_EQ(misnamed_settings_file(folder_entries(dir.path().string()), dir.path().string()),
              r.misnamed)
        << where;
  }
}

TEST(LeadingNumber, Table) {
  const std::pair<const char*, long long> rows[] = {
      {"", 0}, {"abc", 0}, {"12x", 12}, {" \t-5", -5}, {"+7", 7}, {"- 5", 0}, {"007", 7},
  };
  for (const auto& [text, value] : rows) EXPECT_EQ(leading_number(text), value) << text;
}

}  // namespace
}  // namespace zubrika
