// Windows builds only: the console's code page conversion of shown names.
#include <gtest/gtest.h>

#include <string>

#include "oslink/console.h"
#include "oslink/windows_api.h"

namespace oslink {
namespace {

constexpr unsigned windows_1250 = 1250;  // ANSI code page of Central European Windows
constexpr unsigned oem_852 = 852;        // its console code page
constexpr unsigned utf_8 = 65001;

TEST(ConsoleCodePage, Windows1250To852) {
  struct row {
    std::string ansi;
    std::string console;
  };
  const row rows[] = {
      {"Etapa_M\xE1j.ALL", "Etapa_M\xA0j.ALL"},                  // a with acute
      {"\xE8\xF3\xED\xE9\xFD\xFA", "\x9F\xA2\xA1\x82\xEC\xA3"},  // c caron, o i e y u acute
      {"\x8D\xC1\x8A\x9E", "\x9B\xB5\xE6\xA7"},  // T caron, A acute, S caron, z caron
      {"OM3ABC.ALL", "OM3ABC.ALL"},
      {"", ""},
  };
  for (const row& r : rows) {
    EXPECT_EQ(convert_code_page(r.ansi, windows_1250, oem_852), r.console) << r.ansi;
  }
}

TEST(ConsoleCodePage, OtherPages) {
  EXPECT_EQ(convert_code_page("M\xE1j", windows_1250, utf_8), "M\xC3\xA1j");
  EXPECT_EQ(convert_code_page("M\xC3\xA1j", utf_8, windows_1250), "M\xE1j");
  EXPECT_EQ(convert_code_page("M\xE1j", windows_1250, windows_1250), "M\xE1j");
}

// Only a console gets the name converted; pipes and files get its bytes.
TEST(ConsoleText, ConvertedOnlyForAConsole) {
  EXPECT_EQ(console_text_for("Etapa_M\xE1j.ALL", true, windows_1250, oem_852), "Etapa_M\xA0j.ALL");
  EXPECT_EQ(console_text_for("Etapa_M\xE1j.ALL", false, windows_1250, oem_852), "Etapa_M\xE1j.ALL");
  EXPECT_EQ(console_text_for("OM3ABC.ALL", true, windows_1250, oem_852), "OM3ABC.ALL");
}

// Run by CTest, standard output is a pipe or a file: names pass unchanged.
TEST(ConsoleText, UnchangedWhenOutputIsNoConsole) {
  if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR) {
    GTEST_SKIP() << "standard output is a console here";
  }
  EXPECT_EQ(console_text("Etapa_M\xE1j.ALL"), "Etapa_M\xE1j.ALL");
  EXPECT_EQ(console_text("OM3ABC.ALL"), "OM3ABC.ALL");
}

}  // namespace
}  // namespace oslink
