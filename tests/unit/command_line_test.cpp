/*
 * Checks how an argument list becomes one command_line value: the mode, the logs, the power word,
 * the output form, any request for help or version, and the first refused argument. Tables of rows
 * go through parsed(), and the fields of the result are compared with the row. The settings' power
 * default is no part of parsing; run_is_qrp joins it to the parsed override afterwards. One test
 * walks mode_table itself, so the options each mode accepts are checked against the same table
 * that declares them. Rows do not depend on each other, since each is parsed afresh.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubrika {
namespace {

// The vector holds exactly the arguments, with no null pointer after the last as main's argv has,
// so the parser must stop by the count. The vector itself may be a temporary, as in
// parsed({"zubrika", "--csv"}), but the characters behind its pointers must outlive any view taken
// from the result.
command_line parsed(const std::vector<const char*>& argv) {
  return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

// Covers the dialogue's log and the power word, which are found independently: "OM3ABC_QRP.ALL"
// gives both. A log is an argument with ".all" in any letter case anywhere in it, while QRP and
// QRO count only in upper case.
TEST(CommandLine, Table) {
  struct row {
    std::vector<const char*> argv;  // argv[0] first
    // The settings' value, used only when no argument holds a power word.
    bool default_qrp;
    // True when no argument names a log, so the dialogue has to look for one itself.
    bool scan_mode;
    // Empty when scan_mode is true.
    const char* log_path;
    bool is_qrp;
  };
  // A power word must start before offset 30: after 29 digits QRP is at offset 29 and counts,
  // after 30 digits it is ignored. Between arguments the later word wins, so QRO then QRP gives
  // QRP. Inside one argument QRO wins in either order, as "QRO+QRP" and "QRP+QRO" show.
  const row rows[] = {
      {{"zubrika"}, false, true, "", false},
      {{"zubrika"}, true, true, "", true},  // settings default stays
      {{"zubrika", "OM3ABC.ALL"}, false, false, "OM3ABC.ALL", false},
      {{"zubrika", "a.ALL", "b.ALL"}, false, false, "b.ALL", false},  // the last log wins
      {{"zubrika", "logs/OM3ABC.ALL"}, false, false, "logs/OM3ABC.ALL", false},
      {{"zubrika", "om3abc.all"}, false, false, "om3abc.all", false},  // the lower-case spelling
      {{"zubrika", "OM3ABC.all"}, false, false, "OM3ABC.all", false},
      {{"zubrika", "a.all.txt"}, false, false, "a.all.txt", false},
      {{"zubrika", "OM3ABC.All"}, false, false, "OM3ABC.All", false},  // any letter case
      {{"zubrika", "Mixed.All"}, false, false, "Mixed.All", false},
      {{"zubrika", "OM3ABC.aLL"}, false, false, "OM3ABC.aLL", false},
      {{"zubrika", "logs/x.aLl.bak"}, false, false, "logs/x.aLl.bak", false},
      {{"zubrika", "OM3ABCall"}, false, true, "", false},
      {{"zubrika", "OM3ABC.AL"}, false, true, "", false},
      {{"zubrika", "OM3ABC,All"}, false, true, "", false},  // the dot belongs to it
      {{"zubrika", "a.ALL", "b.all"}, false, false, "b.all", false},
      {{"zubrika", "a.all", "b.ALL"}, false, false, "b.ALL", false},
      {{"zubrika", "OM3ABC.ALL.bak"}, false, false, "OM3ABC.ALL.bak", false},
      {{"zubrika", "/a/very/long/directory/path/of/logs/OM3ABC.ALL"},
       false,
       false,
       "/a/very/long/directory/path/of/logs/OM3ABC.ALL",
       false},  // no position limit
      {{"zubrika", "QRP"}, false, true, "", true},
      {{"zubrika", "QRO"}, true, true, "", false},  // overrides the settings
      {{"zubrika", "QRP", "QRO"}, false, true, "", false},
      {{"zubrika", "QRO", "QRP"}, false, true, "", true},
      {{"zubrika", "QRO+QRP"}, false, true, "", false},  // QRO is tested last
      {{"zubrika", "QRP+QRO"}, false, true, "", false},
      {{"zubrika", "qrp"}, false, true, "", false},  // lower case: no effect
      {{"zubrika", "12345678901234567890123456789QRP"}, false, true, "", true},    // at 29
      {{"zubrika", "123456789012345678901234567890QRP"}, false, true, "", false},  // at 30
      {{"zubrika", "OM3ABC_QRP.ALL"}, false, false, "OM3ABC_QRP.ALL", true},
      {{"/home/QRP/zubrika"}, false, true, "", true},  // the own name counts
      {{"/home/QRP/zubrika", "QRO"}, false, true, "", false},
      {{"/x/y.ALL/zubrika"}, false, false, "/x/y.ALL/zubrika", false},
      {{"/x/y.all/zubrika"}, false, false, "/x/y.all/zubrika", false},
  };
  for (const row& r : rows) {
    const command_line line = parsed(r.argv);
    // The last argument labels a failure, so a row needs at least the program name; back() on an
    // empty vector is undefined.
    std::string where = r.argv.back();
    // Checked apart from the path, because value_or("") below would make a missing log look the
    // same as an empty one.
    EXPECT_EQ(!line.dialogue_log, r.scan_mode) << where;
    EXPECT_EQ(line.dialogue_log.value_or(""), r.log_path) << where;
    // The parser reports only the override. For QRO with a default of true, the override turns the
    // result to false; for the bare program name the default passes through.
    EXPECT_EQ(run_is_qrp(line.power, r.default_qrp), r.is_qrp) << where;
  }
}

// Puts a log at index 35 and a power word at index 39 of 40 arguments. The "x" fillers mean
// nothing and are refused from index 1 on, so this also shows that a refusal does not stop the
// reading of later arguments.
TEST(CommandLine, EveryArgumentIsExamined) {
  std::vector<std::string> args(40, "x");
  args[0] = "zubrika";
  args[35] = "late.ALL";
  args[39] = "QRP";
  std::vector<const char*> argv;
  // The pointers lead into args, so the loop must take each string by reference: c_str() of a loop
  // copy would dangle after its step. For the same reason args is filled before this loop and left
  // alone after it.
  for (const std::string& a : args) argv.push_back(a.c_str());
  const command_line line = parsed(argv);
  EXPECT_EQ(line.dialogue_log, "late.ALL");
  EXPECT_EQ(line.power, power_override::qrp);
}

// Arguments refused because they mean nothing: neither a log nor a power word.
TEST(CommandLine, ArgumentsThatMeanNothing) {
  // An argument is judged by whether it had an effect, not by its looks. QRO at offset 30 is out
  // of reach as a power word and names no log, so the whole argument is refused, while a long path
  // with ".ALL" near its end is accepted.
  struct row {
    std::vector<const char*> argv;
    const char* refused;  // nullptr: every argument means something
  };
  const row rows[] = {
      {{"zubrika"}, nullptr},
      {{"zubrika", "OM3ABC.ALL"}, nullptr},
      {{"zubrika", "om3abc.all"}, nullptr},
      {{"zubrika", "logs/OM3ABC.ALL.bak"}, nullptr},
      {{"zubrika", "QRP"}, nullptr},
      {{"zubrika", "QRO"}, nullptr},
      {{"zubrika", "OM3ABC.ALL", "QRP"}, nullptr},
      {{"zubrika", "xQRPx"}, nullptr},
      {{"zubrika", "12345678901234567890123456789QRP"}, nullptr},  // at 29
      {{"zubrika", "123456789012345678901234567890QRO"}, "123456789012345678901234567890QRO"},
      {{"zubrika", "/a/very/long/directory/path/of/logs/OM3ABC.ALL"}, nullptr},
      {{"zubrika", "OM3ABC"}, "OM3ABC"},
      {{"zubrika", "OM3ABC.All"}, nullptr},  // any letter case
      {{"zubrika", "Mixed.aLL", "QRP"}, nullptr},
      {{"zubrika", "OM3ABC.Al"}, "OM3ABC.Al"},
      {{"zubrika", "OM3ABC_All"}, "OM3ABC_All"},
      {{"zubrika", "log.all", "qrp"}, "qrp"},
      {{"zubrika", "--verbose"}, "--verbose"},
      {{"zubrika", "--Help"}, "--Help"},
      {{"zubrika", ""}, ""},
      {{"zubrika", "a", "b"}, "a"},  // the first one
      {{"zubrika", "QRP", "x", "y.ALL"}, "x"},
      {{"/usr/bin/zubrika"}, nullptr},  // the program's own name is never refused
      {{"OM3ABC", "QRO"}, nullptr},
      {{"", "x.ALL"}, nullptr},
  };
  for (const row& r : rows) {
    // The command_line is a temporary that ends with this statement, so the view kept here relies
    // on characters stored outside it, such as the row's literals.
    std::optional<std::string_view> refused = parsed(r.argv).refused;
    // Tests the pointer, not the text: the row with an empty argument expects a refusal that is
    // present and empty, which differs from no refusal at all.
    if (r.refused) {
      EXPECT_EQ(refused, std::string_view(r.refused)) << r.argv.back();
    } else {
      EXPECT_EQ(refused, std::nullopt) << r.argv.back();
    }
  }
}

// Covers options that do not go together. Repeating a mode is accepted, but a second, different
// mode is refused at the later one. "--csv", "--html" and "--log-power" need "--overview", which
// may come after them, so a lack of it can be judged only once the whole line is read.
TEST(CommandLine, RefusedArgument) {
  struct row {
    std::vector<const char*> argv;
    const char* refused;  // nullptr: the command line is accepted
  };
  // Conflicts seen while reading come before a missing "--overview": in "--csv --details
  // --overview" the refused argument is "--overview", although "--csv" stands first and does not
  // suit "--details". Two different forms clash as soon as the second appears, so "--html --csv
  // --html --overview" is refused at "--csv", even though the mode takes either form alone.
  const row rows[] = {
      {{"zubrika", "--details"}, nullptr},
      {{"zubrika", "--overview"}, nullptr},
      {{"zubrika", "--overview", "--csv"}, nullptr},
      {{"zubrika", "--csv", "--overview"}, nullptr},  // in either order
      {{"zubrika", "--details", "a.ALL", "QRP"}, nullptr},
      {{"zubrika", "--overview", "a.ALL", "b.all", "QRO"}, nullptr},
      {{"zubrika", "--overview", "--overview"}, nullptr},
      {{"zubrika", "--details", "--details"}, nullptr},
      {{"zubrika", "--csv"}, "--csv"},
      {{"zubrika", "--details", "--csv"}, "--csv"},
      {{"zubrika", "a.ALL", "--csv", "--details"}, "--csv"},
      {{"zubrika", "--details", "--overview"}, "--overview"},  // the later one
      {{"zubrika", "--overview", "--details"}, "--details"},
      {{"zubrika", "--csv", "--details", "--overview"}, "--overview"},
      {{"zubrika", "--overview", "--csv", "x", "--details"}, "x"},  // the first refused
      {{"zubrika", "--details", "x"}, "x"},
      {{"zubrika", "--Details"}, "--Details"},  // exactly these texts
      {{"zubrika", "--overview=1"}, "--overview=1"},
      {{"zubrika", "-csv", "--overview"}, "-csv"},
      {{"--csv"}, nullptr},  // the program's own name is never refused
      {{"--details", "--overview"}, nullptr},
      {{"zubrika", "OM3ABC"}, "OM3ABC"},  // an argument that means nothing
      {{"zubrika", "OM3ABC.ALL", "QRP"}, nullptr},
      {{"zubrika", "--overview", "--html"}, nullptr},
      {{"zubrika", "--html", "--log-power", "--overview"}, nullptr},
      {{"zubrika", "--log-power", "--overview", "--csv"}, nullptr},
      {{"zubrika", "--html"}, "--html"},
      {{"zubrika", "--log-power"}, "--log-power"},
      {{"zubrika", "--details", "--html"}, "--html"},
      {{"zubrika", "--log-power", "--details"}, "--log-power"},
      {{"zubrika", "--overview", "--csv", "--html"}, "--html"},  // one form: the later one
      {{"zubrika", "--overview", "--html", "--csv"}, "--csv"},
      {{"zubrika", "--html", "--csv", "--html", "--overview"}, "--csv"},
      {{"zubrika", "--overview", "--html", "--csv", "x"}, "--csv"},  // the first refused
      {{"zubrika", "--overview", "x", "--html", "--csv"}, "x"},
      {{"zubrika", "--HTML", "--overview"}, "--HTML"},
      {{"zubrika", "--log_power", "--overview"}, "--log_power"},
      {{"--html", "--overview"}, nullptr},  // the own name asks for nothing
  };
  for (const row& r : rows) {
    std::optional<std::string_view> refused = parsed(r.argv).refused;
    if (r.refused) {
      EXPECT_EQ(refused, std::string_view(r.refused)) << r.argv.back();
    } else {
      EXPECT_EQ(refused, std::nullopt) << r.argv.back();
    }
  }
}

// Looks at accepted lines only and checks what the options select. With several names in argv,
// only those after the first count: "--overview" as the program name leaves the later "--details"
// as the one mode.
TEST(CommandLine, RequestedMode) {
  struct row {
    std::vector<const char*> argv;
    run_mode mode;
    bool csv;
    // This and log_power default to false, so rows that do not concern them can leave them out.
    bool html = false;
    bool log_power = false;
  };
  const row rows[] = {
      {{"zubrika", "--overview", "--html"}, run_mode::overview, false, true},
      {{"zubrika", "--html", "--overview", "--log-power"}, run_mode::overview, false, true, true},
      {{"zubrika", "--log-power", "--csv", "--overview"}, run_mode::overview, true, false, true},
      {{"zubrika"}, run_mode::dialogue, false},
      {{"zubrika", "a.ALL", "QRP"}, run_mode::dialogue, false},
      {{"zubrika", "--details"}, run_mode::details, false},
      {{"zubrika", "a.ALL", "--details"}, run_mode::details, false},
      {{"zubrika", "--overview"}, run_mode::overview, false},
      {{"zubrika", "--overview", "--csv"}, run_mode::overview, true},
      {{"zubrika", "--csv", "QRP", "--overview"}, run_mode::overview, true},
      {{"--details"}, run_mode::dialogue, false},  // the own name is no option
      {{"--overview", "--details"}, run_mode::details, false},
  };
  for (const row& r : rows) {
    const command_line line = parsed(r.argv);
    // ASSERT leaves the test at once, so the rows after an unexpectedly refused one go unchecked.
    ASSERT_FALSE(line.refused) << r.argv.back();
    EXPECT_EQ(line.mode, r.mode) << r.argv.back();
    // csv and html are two questions about the single field form, so a row can expect at most one
    // of them to be true.
    EXPECT_EQ(line.form == output_form::csv_rows, r.csv) << r.argv.back();
    EXPECT_EQ(line.form == output_form::html_page, r.html) << r.argv.back();
    EXPECT_EQ(line.log_power, r.log_power) << r.argv.back();
  }
}

// The modes' logs keep the order given and their duplicates: "b.ALL", "a.all", "b.ALL" stay three
// entries. Power words are left out, yet "QRP.ALL" is still a log. The row with "y.Al" holds an
// argument that is no log, and the logs around it are collected all the same.
TEST(CommandLine, NamedLogs) {
  struct row {
    std::vector<const char*> argv;
    std::vector<std::string> logs;
  };
  const row rows[] = {
      {{"zubrika", "--overview"}, {}},
      {{"zubrika", "--overview", "b.ALL", "QRP", "a.all", "b.ALL"}, {"b.ALL", "a.all", "b.ALL"}},
      {{"/x/y.ALL/zubrika", "--details"}, {}},  // the own name never names a log here
      {{"/x/y.ALL/zubrika", "--overview", "c.ALL"}, {"c.ALL"}},
      {{"zubrika", "--overview", "QRP.ALL", "x.All", "y.Al"}, {"QRP.ALL", "x.All"}},
      {{"zubrika", "--overview", "logs/a.ALL.bak"}, {"logs/a.ALL.bak"}},
  };
  for (const row& r : rows) {
    const command_line line = parsed(r.argv);
    // Copied into strings so that the comparison goes by text and by order, whatever the element
    // type of named_logs.
    EXPECT_EQ(std::vector<std::string>(line.named_logs.begin(), line.named_logs.end()), r.logs)
        << r.argv.back();
  }
}

// One reading gives every mode what it takes: the dialogue's log may come from the
// program's own name, the modes' logs never; the power words count everywhere.
TEST(CommandLine, OneValueForEveryMode) {
  struct row {
    std::vector<const char*> argv;
    run_mode mode;
    std::vector<std::string> named_logs;
    const char* dialogue_log;  // nullptr: none
    power_override power;
  };
  // In "/x/y.ALL/QRP/zubrika" the program name supplies the dialogue's log through ".ALL" and the
  // power through QRP at offset 9, but leaves named_logs empty. With "QRO" followed by "a_QRP.ALL"
  // the result is qrp, because a power word inside a log's name counts like any other and the
  // later argument wins.
  const row rows[] = {
      {{"zubrika"}, run_mode::dialogue, {}, nullptr, power_override::none},
      {{"/x/y.ALL/QRP/zubrika", "--details"},
       run_mode::details,
       {},
       "/x/y.ALL/QRP/zubrika",
       power_override::qrp},
      {{"/x/y.ALL/zubrika", "--overview", "a.ALL", "QRO", "b.all"},
       run_mode::overview,
       {"a.ALL", "b.all"},
       "b.all",
       power_override::qro},
      {{"zubrika", "QRO", "a_QRP.ALL", "--details"},
       run_mode::details,
       {"a_QRP.ALL"},
       "a_QRP.ALL",
       power_override::qrp},
      {{"zubrika", "QRP", "QRO+QRP"}, run_mode::dialogue, {}, nullptr, power_override::qro},
  };
  for (const row& r : rows) {
    const command_line line = parsed(r.argv);
    const std::string where = r.argv.back();
    EXPECT_FALSE(line.refused) << where;
    EXPECT_EQ(line.info, info_request::none) << where;
    EXPECT_EQ(line.mode, r.mode) << where;
    EXPECT_EQ(std::vector<std::string>(line.named_logs.begin(), line.named_logs.end()),
              r.named_logs)
        << where;
    // A null pointer marks a row without a log and must not reach the text comparison, which would
    // read through it.
    if (r.dialogue_log) {
      EXPECT_EQ(line.dialogue_log, r.dialogue_log) << where;
    } else {
      EXPECT_EQ(line.dialogue_log, std::nullopt) << where;
    }
    EXPECT_EQ(line.power, r.power) << where;
    EXPECT_FALSE(line.out_of_memory) << where;
  }
}

// Every mode of the table is asked for by its own option alone, and takes "--csv"
// exactly when the table says so; the dialogue has no option.
TEST(CommandLine, ModesOfTheTable) {
  for (const mode_entry& entry : mode_table) {
    // Compares addresses, not contents: entry_of must return a reference into mode_table itself,
    // and two entries with the same mode would fail here, since the lookup can give only one of
    // them.
    EXPECT_EQ(&entry_of(entry.mode), &entry);
    // An empty option marks the dialogue, which is what runs when no mode is asked for. There is
    // nothing to pass for it, so only the refusal of "--csv" is checked before going on.
    if (entry.option.empty()) {
      EXPECT_EQ(entry.mode, run_mode::dialogue);
      EXPECT_EQ(parsed({"zubrika", "--csv"}).refused, csv_option);
      continue;
    }
    // An own string gives the null-terminated text that argv needs. It lives to the end of the
    // loop step, longer than the results parsed from it.
    const std::string option(entry.option);
    const command_line alone = parsed({"zubrika", option.c_str()});
    EXPECT_FALSE(alone.refused) << option;
    EXPECT_EQ(alone.mode, entry.mode) << option;
    EXPECT_EQ(alone.form, output_form::text) << option;
    // "--csv" goes before the mode's option and "--html" below goes after it, so both orders are
    // tried against the table.
    const command_line with_csv = parsed({"zubrika", "--csv", option.c_str()});
    // The expectation comes from the entry's own flag. A mode whose flag changes is then tested
    // the other way without an edit here, though the fixed rows of RefusedArgument may still need
    // one.
    if (entry.takes_csv) {
      EXPECT_FALSE(with_csv.refused) << option;
      EXPECT_EQ(with_csv.form, output_form::csv_rows) << option;
    } else {
      EXPECT_EQ(with_csv.refused, csv_option) << option;
    }
    const command_line with_html = parsed({"zubrika", option.c_str(), "--html"});
    if (entry.takes_html) {
      EXPECT_FALSE(with_html.refused) << option;
      EXPECT_EQ(with_html.form, output_form::html_page) << option;
    } else {
      EXPECT_EQ(with_html.refused, html_option) << option;
    }
    const command_line with_log_power = parsed({"zubrika", "--log-power", option.c_str()});
    if (entry.takes_log_power) {
      EXPECT_FALSE(with_log_power.refused) << option;
      EXPECT_TRUE(with_log_power.log_power) << option;
    } else {
      EXPECT_EQ(with_log_power.refused, log_power_option) << option;
    }
  }
  // Only the dialogue waits for input and writes files.
  for (const mode_entry& entry : mode_table) {
    // An equality, so it holds both ways: the dialogue must have the flag set and the other modes
    // must have it clear.
    EXPECT_EQ(entry.waits_for_input, entry.mode == run_mode::dialogue) << entry.option;
    EXPECT_EQ(entry.writes_files, entry.mode == run_mode::dialogue) << entry.option;
  }
}

// Each override is paired with the opposite default, since a default that agreed with it could not
// show which of the two decided.
TEST(CommandLine, PowerOverTheSettings) {
  EXPECT_TRUE(run_is_qrp(power_override::none, true));
  EXPECT_FALSE(run_is_qrp(power_override::none, false));
  EXPECT_TRUE(run_is_qrp(power_override::qrp, false));
  EXPECT_FALSE(run_is_qrp(power_override::qro, true));
}

// The request is found apart from any refusal: "--details --overview --help" still gives usage,
// although the two modes clash. When both kinds are asked for, the first one decides.
TEST(CommandLine, RequestedInfo) {
  struct row {
    std::vector<const char*> argv;
    info_request info;
  };
  // A result of none does not mean that the line is accepted. The empty argument gives none here
  // and is refused in ArgumentsThatMeanNothing.
  const row rows[] = {
      {{"zubrika"}, info_request::none},
      {{"zubrika", "--help"}, info_request::usage},
      {{"zubrika", "-h"}, info_request::usage},
      {{"zubrika", "/?"}, info_request::usage},
      {{"zubrika", "--version"}, info_request::version},
      {{"zubrika", "OM3ABC.ALL", "QRP", "--version"}, info_request::version},
      {{"zubrika", "--version", "--help"}, info_request::version},  // the first decides
      {{"zubrika", "-h", "--version"}, info_request::usage},
      {{"zubrika", "--details", "--overview", "--help"}, info_request::usage},  // wins
      {{"zubrika", "--csv", "-h"}, info_request::usage},
      {{"--help"}, info_request::none},  // the program's own name does not count
      {{"/?"}, info_request::none},
      {{"zubrika", "--HELP"}, info_request::none},  // exactly these texts
      {{"zubrika", "-H"}, info_request::none},
      {{"zubrika", "--help=x"}, info_request::none},
      {{"zubrika", " -h"}, info_request::none},
      {{"zubrika", "-help"}, info_request::none},
      {{"zubrika", "--versions"}, info_request::none},
      {{"zubrika", "-v"}, info_request::none},
      {{"zubrika", "/h"}, info_request::none},
      {{"zubrika", "?"}, info_request::none},
      {{"zubrika", ""}, info_request::none},
  };
  for (const row& r : rows) {
    EXPECT_EQ(parsed(r.argv).info, r.info) << r.argv.back();
  }
}

}  // namespace
}  // namespace zubrika
