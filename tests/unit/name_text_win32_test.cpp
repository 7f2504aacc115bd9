#include "oslink/name_text.h"

#include <gtest/gtest.h>

namespace oslink {
namespace {

constexpr unsigned windows_1250 = 1250;  // ANSI code page of Central European Windows
constexpr unsigned windows_1252 = 1252;

// A file name's bytes in the ANSI code page, as UTF-8 for the overview page.
TEST(FileNameUtf8, FromTheAnsiCodePage) {
  struct row {
    const char* name;
    unsigned page;
    const char* utf8;
  };
  const row rows[] = {
      {"OM3ABC.ALL", windows_1250, "OM3ABC.ALL"},
      {"Etapa_\xE8\xE1.ALL", windows_1250, "Etapa_\xC4\x8D\xC3\xA1.ALL"},              // "č", "á"
      {"\xBE\x9A\x9D\x9E.ALL", windows_1250, "\xC4\xBE\xC5\xA1\xC5\xA5\xC5\xBE.ALL"},  // "ľšťž"
      {"Etapa_\xE8.ALL", windows_1252, "Etapa_\xC3\xA8.ALL"},  // "è" in Western Europe
      {"", windows_1250, ""},
  };
  for (const row& r : rows) EXPECT_EQ(file_name_utf8_from(r.name, r.page), r.utf8) << r.name;
}

}  // namespace
}  // namespace oslink
