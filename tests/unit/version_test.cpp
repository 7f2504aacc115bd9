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

// The release stands in the middle of the banner's box, whatever its length: every
// line of the box is as wide as the others, the odd blank on the left.
TEST(Version, BannerKeepsItsBox) {
  std::string banner;
  print_banner(banner);
  const std::string release = "verzia " ZUBRIKA_PROJECT_VERSION;
  const std::size_t left = (55 - release.size() + 1) / 2;
  const std::string release_line =
      " *" + std::string(left, ' ') + release + std::string(55 - left - release.size(), ' ') + "*";
  EXPECT_NE(banner.find("\n" + release_line + "\n"), std::string::npos) << banner;
  std::size_t begin = 0;
  for (std::size_t end; (end = banner.find('\n', begin)) != std::string::npos; begin = end + 1) {
    EXPECT_EQ(end - begin, 58u) << banner.substr(begin, end - begin);
  }
  EXPECT_EQ(begin, banner.size());
}

// --version says the project's whole version, as the packages carry it.
TEST(Version, VersionOption) {
  std::string out;
  print_version(out);
  EXPECT_EQ(out, "zubrika " ZUBRIKA_PROJECT_FULL_VERSION "\n");
}

}  // namespace
}  // namespace zubrika
