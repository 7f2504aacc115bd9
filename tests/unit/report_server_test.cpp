#include "report_server.h"

#include <gtest/gtest.h>

#include <string>

namespace zubrika {
namespace {

TEST(ReportServer, Validity) {
  const std::string name_253 = std::string(249, 'a') + ".org";
  const std::string name_254 = std::string(250, 'a') + ".org";
  struct row {
    std::string text;
    bool valid;
  };
  const row rows[] = {
      // Host names: the character set and the length only.
      {"localhost", true},
      {"tavu.example.org", true},
      {"TAVU-1.Example.ORG", true},
      {"tavu.example.org.", true},
      {"-a.b-", true},
      {name_253, true},
      {name_254, false},
      {name_253 + ":8080", true},  // the port does not count towards the length
      {"tavu_example.org", false},
      {"tavu.example.org/tavu", false},
      {"tavu.example.org?x", false},
      {"user@tavu.example.org", false},
      {"tav\xC3\xBA.sk", false},
      // IPv4 addresses are host names; so is any other dotted text of those characters.
      {"127.0.0.1", true},
      {"0.0.0.0", true},
      {"255.255.255.255", true},
      {"192.0.2.1:8080", true},
      {"256.1.1.1", true},
      {"01.2.3.4", true},
      {"1.2.3", true},
      {"1.2.3.256", true},
      {"1.2.3.4.5", true},
      {"1..3.4", true},
      {"example.123", true},
      {"example.0x1F", true},
      {"123", true},
      {"example.123a", true},
      {"1.2.3.example", true},
      // IPv6 in brackets.
      {"[::1]", true},
      {"[::]", true},
      {"[2001:db8::1]", true},
      {"[2001:DB8:0:0:0:0:0:1]:8080", true},
      {"[1:2:3:4:5:6:7:8]", true},
      {"[1:2:3:4:5:6:7::]", true},
      {"[::ffff:192.0.2.1]", true},
      {"[1:2:3:4:5:6:192.0.2.1]", true},
      {"[1:2:3:4:5:6:7:8:9]", false},
      {"[1:2:3:4:5:6:7]", false},
      {"[1:2:3:4:5:6:7:8::]", false},
      {"[1::2::3]", false},
      {"[1:::2]", false},
      {"[12345::1]", false},
      {"[::g]", false},
      {"[::256.0.0.1]", false},
      {"[::ffff:01.2.3.4]", false},  // no leading zero in an embedded IPv4 part
      {"[::1.2.3.4.5]", false},
      {"[1:2:3:4:5:6:7:]", false},
      {"[192.0.2.1::]", false},
      {"[fe80::1%eth0]", false},
      {"[fe80::1%25eth0]", false},
      {"::1", false},
      {"[::1", false},
      {"[::1]x", false},
      {"[::1]x8080", false},
      {"[]", false},
      // Ports.
      {"tavu.example.org:1", true},
      {"tavu.example.org:80", true},
      {"tavu.example.org:65535", true},
      {"tavu.example.org:0", false},
      {"tavu.example.org:65536", false},
      {"tavu.example.org:99999999999999999999", false},
      {"tavu.example.org:080", true},
      {"tavu.example.org:000", false},
      {"tavu.example.org:065536", false},
      {"tavu.example.org:", false},
      {"tavu.example.org:http", false},
      {"tavu.example.org:80:80", false},
      {"[::1]:0", false},
      {":8080", false},
      // Schemes.
      {"http://tavu.example.org", true},
      {"https://tavu.example.org", true},
      {"https://tavu.example.org:8443", true},
      {"https://[::1]:8443", true},
      {"HTTPS://tavu.example.org", true},  // the scheme in any letter case
      {"Http://tavu.example.org", true},
      {"hTtPs://[::1]:8443", true},
      {"HTTPS:/tavu.example.org", false},
      {"ftp://tavu.example.org", false},
      {"//tavu.example.org", false},
      {"http://", false},
      {"https://", false},
      {"http://https://tavu.example.org", false},
      {"https://tavu.example.org/tavu", false},
      // One "/" at the end, as the browser's address bar shows a server, is dropped.
      {"tavu.example.org/", true},
      {"http://tavu.example.org/", true},
      {"HTTPS://tavu.example.org:8443/", true},
      {"http://[::1]/", true},
      {"http://tavu.example.org/x/", false},
      {"http://tavu.example.org//", false},
      {"tavu.example.org//", false},
      {"tavu.example.org:/", false},
      {"/", false},
      {"http:///", false},
      {"https://tavu.example.org/ ", false},
      // An address copied from the browser on the contest's page: whatever follows the
      // host and port from the form's own path on is dropped.
      {"https://tavu.example.org/tavu/index.php", true},
      {"tavu.example.org/tavu/index.php", true},
      {"http://tavu.example.org:8080/tavu/index.php?referid=1&op=send_form&", true},
      {"tavu.example.org/tavu/index.php/", true},
      {"tavu.example.org/tavu/index.php#top", true},
      {"tavu.example.org/tavu/index.phpx", true},  // the rest begins with the path
      {"[::1]/tavu/index.php", true},
      {"HTTPS://[2001:db8::1]:8443/tavu/index.php", true},
      {"192.0.2.1/tavu/index.php", true},
      {"tavu.example.org/tavu/index.htm", false},
      {"tavu.example.org/tavu/index.ph", false},
      {"tavu.example.org/TAVU/index.php", false},  // the path in its own letter case
      {"tavu.example.org/tavu/", false},
      {"tavu.example.org/x/tavu/index.php", false},
      {"tavu.example.org//tavu/index.php", false},
      {"tavu.example.org /tavu/index.php", false},
      {"tavu.example.org:/tavu/index.php", false},
      {"tavu.example.org:0/tavu/index.php", false},
      {"tavu.example.org:8080x/tavu/index.php", false},
      {"tavu_example.org/tavu/index.php", false},
      {"[::1]x/tavu/index.php", false},
      {"[::1/tavu/index.php", false},
      {"http://tavu/index.php", false},  // the host "tavu", then "/index.php"
      {"/tavu/index.php", false},
      {"https:///tavu/index.php", false},
      {"ftp://tavu.example.org/tavu/index.php", false},
      // Blanks and the empty text.
      {"", false},
      {" ", false},
      {"tavu example.org", false},
      {"tavu.example.org\t", false},
      {"tavu.example.org\r", false},
      {std::string("tavu\0.org", 9), false},
  };
  for (const row& r : rows) EXPECT_EQ(is_valid_report_server(r.text), r.valid) << r.text;
}

TEST(ReportServer, Origin) {
  EXPECT_EQ(report_server_origin("tavu.example.org:8080"), "http://tavu.example.org:8080");
  EXPECT_EQ(report_server_origin("http://tavu.example.org"), "http://tavu.example.org");
  EXPECT_EQ(report_server_origin("https://tavu.example.org"), "https://tavu.example.org");
  EXPECT_EQ(report_server_origin("[::1]:8080"), "http://[::1]:8080");
  // The scheme in lower case, the host in its own letter case, no final "/".
  EXPECT_EQ(report_server_origin("HTTPS://Tavu.Example.ORG/"), "https://Tavu.Example.ORG");
  EXPECT_EQ(report_server_origin("Http://Tavu.Example.ORG:8080"), "http://Tavu.Example.ORG:8080");
  EXPECT_EQ(report_server_origin("tavu.example.org/"), "http://tavu.example.org");
  // Without the rest that begins with the form's path.
  EXPECT_EQ(report_server_origin("https://tavu.example.org/tavu/index.php"),
            "https://tavu.example.org");
  EXPECT_EQ(report_server_origin("Tavu.Example.org:8080/tavu/index.php?referid=1"),
            "http://Tavu.Example.org:8080");
  EXPECT_EQ(report_server_origin("HTTPS://[::1]:8443/tavu/index.php/"), "https://[::1]:8443");
}

// The check works at compile time, where the build applies it to its own setting.
static_assert(is_valid_report_server("https://[::1]:8443/"));
static_assert(!is_valid_report_server("https://x/y"));
static_assert(is_valid_report_server("https://x/tavu/index.php"));
static_assert(!is_valid_report_server(""));

// The build setting's default names no contest server: the run says so.
TEST(ReportServer, BuiltInServerIsSetUnlessTheDefault) {
  const built_in_server built_in = built_in_report_server();
  EXPECT_EQ(built_in.set, built_in.host != "localhost") << built_in.host;
}

TEST(ReportServer, BuiltInServerIsValid) {
  EXPECT_TRUE(is_valid_report_server(built_in_report_server().host))
      << built_in_report_server().host;
}

}  // namespace
}  // namespace zubrika
