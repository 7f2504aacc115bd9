#include <gtest/gtest.h>

#include <string>

#include "report_form.h"
#include "screens.h"

namespace zubrika {
namespace {

// The program's own texts carry the release's version; the packages take theirs
// from the build. A release must never ship two different versions.
TEST(Version, TextsAgreeWithTheProjectVersion) {
  const std::string version = ZUBRIKA_PROJECT_VERSION;
  std::string banner;
  print_banner(banner);
  EXPECT_NE(banner.find(" verzia " + version + " "), std::string::npos) << version;
  EXPECT_NE(
      render_report_form(result_of(tally{}), "localhost").find("ZUBRIKA ver. " + version + "</p>"),
      std::string::npos)
      << version;
}

// --version says the project's whole version, as the packages carry it.
TEST(Version, VersionOption) {
  std::string out;
  print_version(out);
  EXPECT_EQ(out, "zubrika " ZUBRIKA_PROJECT_FULL_VERSION "\n");
}

}  // namespace
}  // namespace zubrika
