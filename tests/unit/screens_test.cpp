#include "screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "oslink/console.h"
#include "shown_text.h"

namespace zubrika {
namespace {

template <typename F>
std::string printed(F print) {
  std::string out;
  print(out);
  return out;
}

// The listing's pieces one after another.
template <typename F>
std::string printed_listing(F print) {
  listing pieces;
  print(pieces);
  std::string out;
  for (std::string_view piece : pieces) out += piece;
  return out;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every line: a blank, a frame of `width` characters from "*" to "*".
void expect_frame(const std::string& text, std::size_t rows, std::size_t width) {
  std::vector<std::string> lines = lines_of(text);
  ASSERT_EQ(lines.size(), rows);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.size(), width + 1) << line;
    EXPECT_EQ(line.substr(0, 2), " *") << line;
    EXPECT_EQ(line.back(), '*') << line;
  }
}

TEST(Screens, FrameWidths) {
  expect_frame(printed(print_banner), 7, 57);
  expect_frame(printed(print_jubilee_box), 10, 78);
}

TEST(Screens, ChosenAndNamedLog) {
  EXPECT_EQ(printed([](std::string& o) { print_chosen_log(o, true, "OM3ABC.ALL", "QRP", true); }),
            " Subor s poslednym pretekom: OM3ABC.ALL       Power: QRP\n"
            " ------------------------------------------------------------------------------\n"
            " Pre pokracovanie programu stlac Enter\n ");
  EXPECT_EQ(printed([](std::string& o) { print_chosen_log(o, false, "logs/x.ALL", "QRO", true); }),
            " Subor: logs/x.ALL  Power: QRO\n"
            " ------------------------------------------------------------------------------\n"
            " Pre pokracovanie programu stlac Enter\n ");
}

// The endings before the results: in the dialogue with the prompt to end, in a mode
// that waits for nothing the line alone.
TEST(Screens, EndingsWithAndWithoutThePrompt) {
  const std::string prompt = " Pre ukoncenie programu stlac Enter\n ";
  struct ending {
    void (*print)(std::string&, bool);
    std::string line;
  };
  const ending endings[] = {
      {print_missing_log,
       " V adresari nie je ziaden subor .ALL !\n"
       " Hladam logy .ALL, .cbr, .adi, .adif a Cabrillo .log a .txt; iny zadajte menom.\n"},
      {print_no_blocks, " V logu nie je ziaden blok CW ani SSB !\n"},
      {print_no_contacts, " V logu nie je ziadne spojenie CW ani SSB !\n"},
      {[](std::string& o, bool waits) { print_nothing_to_count(o, log_error::no_blocks, waits); },
       " V logu nie je ziaden blok CW ani SSB !\n"},
      {[](std::string& o, bool waits) { print_nothing_to_count(o, log_error::no_contacts, waits); },
       " V logu nie je ziadne spojenie CW ani SSB !\n"},
      {[](std::string& o, bool waits) { print_unreadable_log(o, "x.ALL", waits); },
       " Subor x.ALL sa neda otvorit !\n"},
      // A missing named log: the folder's logs as given, at most five, control bytes as "?".
      {[](std::string& o, bool waits) { print_missing_named_log(o, "x.ALL", {}, waits); },
       " Subor x.ALL sa neda otvorit !\n"},
      {[](std::string& o, bool waits) {
         print_missing_named_log(o, "sub/x.ALL", {"a.ALL", "b\x1b.cbr"}, waits);
       },
       " Subor sub/x.ALL sa neda otvorit !\n Logy v adresari: a.ALL, b?.cbr\n"},
      {[](std::string& o, bool waits) {
         print_missing_named_log(o, "x.ALL", {"1.ALL", "2.ALL", "3.ALL", "4.ALL", "5.ALL"}, waits);
       },
       " Subor x.ALL sa neda otvorit !\n Logy v adresari: 1.ALL, 2.ALL, 3.ALL, 4.ALL, 5.ALL\n"},
      {[](std::string& o, bool waits) {
         print_missing_named_log(o, "x.ALL", {"1.ALL", "2.ALL", "3.ALL", "4.ALL", "5.ALL", "6.ALL"},
                                 waits);
       },
       " Subor x.ALL sa neda otvorit !\n"
       " Logy v adresari: 1.ALL, 2.ALL, 3.ALL, 4.ALL, 5.ALL, ...\n"},
      {[](std::string& o, bool waits) { print_unlisted_folder(o, "/home/om3abc/logy", waits); },
       " Adresar sa neda citat: /home/om3abc/logy\n"},
  };
  for (const ending& e : endings) {
    std::string waiting, alone;
    e.print(waiting, true);
    e.print(alone, false);
    EXPECT_EQ(alone, e.line);
    EXPECT_EQ(waiting, e.line + prompt);
  }
  std::string chosen;
  print_chosen_log(chosen, true, "x.ALL", "QRO", false);
  EXPECT_EQ(chosen, " Subor s poslednym pretekom: x.ALL       Power: QRO\n");
}

TEST(Screens, EmptyBonusListLeavesAnEmptyLine) {
  EXPECT_EQ(printed_listing([](listing& o) { print_bonus_block(o, ""); }),
            " ******************************************************************************\n"
            " Pridavne body:\n"
            " ------------------------------------------------------------------------------\n"
            "\n");
}

TEST(Screens, Summary) {
  tally t;
  t.own_call = "OM3ABC";
  t.category_text = "2. QRO/CW";
  t.cw_points = 10;
  t.cw_dupes = 2;
  t.ssb_dupes = 1;
  t.bonus_points = 0;
  t.multiplier_count = 26;
  EXPECT_EQ(printed([&](std::string& o) { print_summary(o, result_of(t)); }),
            " Znacka: OM3ABC\n"
            " Mesiac a rok: /20\n"
            " Kategoria: 2. QRO/CW\n"
            " Pocet QSO CW/SSB: 12/1\n"
            " Pocet bodov CW/SSB: 10/0\n"
            " Pocet pridavnych bodov: 0\n"
            " Pocet nasobicov: 26\n"
            " Chybajuce nasobice: \n"
            " Vysledok: 260\n");
}

TEST(Screens, ClosingQuestionAndItsFailedForm) {
  const std::string stars =
      " ******************************************************************************\n";
  EXPECT_EQ(printed([](std::string& o) {
              print_report_saved(o);
              print_server_not_set(o);
              print_closing_question(o);
            }),
            stars + " Vygenerovane hlasenie je ulozene v subore TAVU_hlas.htm\n" +
                " Server pretekov nie je nastaveny: dopiste do ZUBRIKA.INI riadok Server:adresa\n"
                " ------------------------------------------------------------------------------\n"
                " Odoslat ihned hlasenie cez internet ?\n"
                " Stlac A ak ano, inak stlac N\n ");
  EXPECT_EQ(printed([](std::string& o) { print_page_not_opened(o, "/home/om3abc/TAVU_hlas.htm"); }),
            " Stranku sa nepodarilo otvorit, otvorte v prehliadaci subor "
            "/home/om3abc/TAVU_hlas.htm\n"
            " Pre ukoncenie programu stlac Enter\n ");
  EXPECT_EQ(printed([](std::string& o) { print_report_not_saved(o, false); }),
            stars + " Hlasenie sa nepodarilo ulozit do suboru TAVU_hlas.htm !\n" +
                " Pre ukoncenie programu stlac Enter\n ");
  EXPECT_EQ(printed([](std::string& o) { print_report_not_saved(o, true); }),
            stars + " Hlasenie sa nepodarilo ulozit do suboru TAVU_hlas.htm !\n" +
                " TAVU_hlas.htm nemozno prepisat: premenujte ho alebo zmazte !\n" +
                " Pre ukoncenie programu stlac Enter\n ");
  EXPECT_EQ(printed([](std::string& o) { print_foreign_settings_link(o); }),
            " ZUBRIKA.INI je odkaz od ineho pouzivatela, program ho nepouzije !\n");
}

TEST(Screens, InvalidServer) {
  EXPECT_EQ(printed([](std::string& o) { print_invalid_server(o, "tavu.example.org/x"); }),
            " Neplatny Server v ZUBRIKA.INI: tavu.example.org/x\n");
  EXPECT_EQ(printed([](std::string& o) { print_invalid_server(o, ""); }),
            " Neplatny Server v ZUBRIKA.INI: \n");
}

TEST(Screens, SettingsNoticesAndRefusedArgument) {
  EXPECT_EQ(printed(print_utf16_settings),
            " ZUBRIKA.INI je v kodovani UTF-16, ulozte ho ako ANSI alebo UTF-8 !\n");
  EXPECT_EQ(printed([](std::string& o) { print_misnamed_settings(o, "ZUBRIKA.INI.txt"); }),
            " Subor ZUBRIKA.INI.txt premenujte na ZUBRIKA.INI !\n");
  EXPECT_EQ(printed([](std::string& o) { print_unknown_argument(o, "--verbose"); }),
            "zubrika: neznamy argument '--verbose' (pozri zubrika --help)\n");
}

TEST(Screens, SettingsMistakesOfOrderAndSpelling) {
  EXPECT_EQ(printed(print_server_hint),
            " Zapiste len adresu servera, napriklad Server:https://tavu.example.org\n");
  EXPECT_EQ(printed(print_power_line_second),
            " ZUBRIKA.INI: riadok Power: ma byt prvy, riadok s pocitadlom druhy !\n");
  EXPECT_EQ(printed(print_qrp_not_marked),
            " ZUBRIKA.INI: vykon QRP zapiste presne ako Power:QRP (teraz plati QRO) !\n");
}

// Texts from outside show each control byte as '?': ESC, CR, BEL and DEL among them.
TEST(Screens, OutsideTextsShowControlBytesAsQuestionMarks) {
  EXPECT_EQ(printed([](std::string& o) { print_invalid_server(o, "a\x1b]0;x\a\r\x7f"); }),
            " Neplatny Server v ZUBRIKA.INI: a?]0;x???\n");
  tally t;
  t.own_call = "OM\x1b[2J";
  t.month = "\r1";
  t.year = "\a\x7f";
  const std::string summary = printed([&](std::string& o) { print_summary(o, result_of(t)); });
  EXPECT_EQ(summary.substr(0, summary.find(" Kategoria")),
            " Znacka: OM?[2J\n"
            " Mesiac a rok: ?1/20??\n");
}

// A listing piece keeps its line feeds (the program's own) and every other byte but
// the controls; a clean piece is the very same view, not a copy.
TEST(Screens, ShownPiece) {
  const struct {
    std::string piece;
    std::string shown;
  } cases[] = {
      {"", ""},
      {" A:OM1A, OM2A\n OM3A", " A:OM1A, OM2A\n OM3A"},
      {"\x1b[2J", "?[2J"},
      {"OM\r1\aA\x7f\t\x01\x1f", "OM?1?A????"},
      {std::string("a\0b", 3), "a?b"},
      {"\x80\xff\x20\x7e", "\x80\xff\x20\x7e"},
      // Whole blocks of 64 bytes are looked at together: each kind of byte there too.
      {"\x7f" + std::string(100, 'x'), "?" + std::string(100, 'x')},
      {std::string(70, 'x') + "\x1b" + std::string(60, 'x'),
       std::string(70, 'x') + "?" + std::string(60, 'x')},
      {std::string(200, '\n'), std::string(200, '\n')},
      // The highest control byte below the blank, in a whole block.
      {std::string(63, 'x') + "\x1f", std::string(63, 'x') + "?"},
      // A control byte far into a long piece, past the first blocks looked at.
      {std::string(10000, 'x') + "\x1b", std::string(10000, 'x') + "?"},
      {std::string(8192, 'x') + "\n\x7f\n", std::string(8192, 'x') + "\n?\n"},
  };
  for (const auto& c : cases) {
    std::string copy;
    std::string_view shown = shown_piece(c.piece, copy);
    EXPECT_EQ(shown, c.shown) << c.piece;
    if (c.piece == c.shown) {
      EXPECT_EQ(shown.data(), c.piece.data()) << c.piece;
    }
  }
}

TEST(Screens, Listings) {
  tally t;
  t.bonus_list = " OM1A,\n OM2A";
  t.multiplier_buckets[0] = " A:OM1A, OM2A";
  t.multiplier_buckets[25] = " Z:OM1Z";
  EXPECT_EQ(printed_listing([&](listing& o) { print_listings(o, t); }),
            " ******************************************************************************\n"
            " Pridavne body:\n"
            " ------------------------------------------------------------------------------\n"
            " OM1A,\n OM2A\n"
            " ******************************************************************************\n"
            " Nasobice:\n"
            " ------------------------------------------------------------------------------\n"
            " A:OM1A, OM2A\n"
            " Z:OM1Z\n");
  // The long texts are not copied: the pieces are views into the tally.
  listing pieces;
  print_listings(pieces, t);
  EXPECT_NE(std::find_if(pieces.begin(), pieces.end(),
                         [&](std::string_view p) { return p.data() == t.bonus_list.data(); }),
            pieces.end());
}

// Plain ASCII in the program's margin, fitting an 80-column console: the Slovak text,
// one empty line, the English text, each naming the options.
TEST(Screens, Usage) {
  const std::string text = printed(print_usage);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  std::vector<std::string> lines = lines_of(text);
  std::size_t empty_lines = 0;
  for (const std::string& line : lines) {
    if (line.empty()) {
      ++empty_lines;
      continue;
    }
    EXPECT_EQ(line[0], ' ') << line;
    EXPECT_NE(line[1], ' ') << line;
    EXPECT_LE(line.size(), 79u) << line;
    for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
  }
  EXPECT_EQ(empty_lines, 1u);
  const std::size_t english = text.find("\n\n");
  EXPECT_EQ(text.rfind(" Pouzitie: zubrika [LOG] [QRP|QRO]\n", 0), 0u);
  EXPECT_EQ(text.find(" Usage: zubrika [LOG] [QRP|QRO]\n"), english + 2);
  // Both halves name every option and every name a log is read by.
  for (const char* option :
       {"--help", "-h", "/?", "--version", "Server:", "--details", "--overview", "--csv", ".ALL",
        "Cabrillo", ".cbr", ".log", ".txt", "ADIF", ".adi", ".adif"}) {
    EXPECT_LT(text.find(option), english) << option;
    EXPECT_NE(text.find(option, english), std::string::npos) << option;
  }
}

// Where texts are UTF-8, the C1 controls and the bidirectional controls, each one
// '?', in every text from outside and in the listing's pieces; their neighbours in
// the encoding, the other characters and a cut sequence as they are. Windows texts
// are in the ANSI code page, where these bytes are letters: unchanged there.
TEST(Screens, Utf8ControlsAsQuestionMarks) {
  const struct {
    std::string text;
    std::string shown;
  } rows[] = {
      {"OM\xc2\x9b"
       "2J",
       "OM?2J"},
      {"\xc2\x80\xc2\x9f", "??"},
      {"\xc2\x7f", "\xc2?"},  // not a C1 control: DEL after a cut lead byte
      {"\xc2\xa0\xc2\xa9\xc3\xa9", "\xc2\xa0\xc2\xa9\xc3\xa9"},
      {"a\xe2\x80\xaa"
       "b\xe2\x80\xae"
       "c",
       "a?b?c"},
      {"\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", "???"},
      {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "????"},
      {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
       "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
      {"\xe2\x80", "\xe2\x80"},  // cut short at the end
      {"\xc2", "\xc2"},
      {"x\xe2\x82\xac"
       "1",
       "x\xe2\x82\xac"
       "1"},  // the euro sign
      // In a whole block of 64 bytes, and after it.
      {"\xc2\x9b" + std::string(70, 'x'), "?" + std::string(70, 'x')},
      {std::string(100, 'x') + "\xe2\x80\xae", std::string(100, 'x') + "?"},
  };
#ifdef _WIN32
  EXPECT_FALSE(oslink::texts_are_utf8());
  for (const auto& row : rows) {
    if (row.text.find('\x7f') == std::string::npos) {
      EXPECT_EQ(shown_text(row.text), row.text);
    }
  }
#else
  EXPECT_TRUE(oslink::texts_are_utf8());
  for (const auto& row : rows) {
    EXPECT_EQ(shown_text(row.text), row.shown) << row.text;
    std::string copy;
    EXPECT_EQ(shown_piece(row.text + "\n", copy), row.shown + "\n") << row.text;
  }
#endif
}

}  // namespace
}  // namespace zubrika
