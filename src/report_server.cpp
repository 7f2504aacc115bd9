#include "report_server.h"

// The build setting's default (CMakeLists.txt passes the setting): no contest server
// is named.
#define ZUBRIKA_NO_REPORT_HOST "localhost"
#ifndef ZUBRIKA_REPORT_HOST
#define ZUBRIKA_REPORT_HOST ZUBRIKA_NO_REPORT_HOST
#endif

// A build never writes a form that posts nowhere: its server is one the program itself
// accepts from ZUBRIKA.INI, or the build stops here.
static_assert(zubrika::is_valid_report_server(ZUBRIKA_REPORT_HOST),
              "ZUBRIKA_REPORT_HOST is not a valid report server: host[:port], optionally after "
              "http:// or https://, no path, no blank (a host name of letters, digits, \"-\" "
              "and \".\", at most 253 characters, or an IPv6 address in brackets; a port from "
              "1 to 65535). Examples: tavu.example.org, tavu.example.org:8080, "
              "https://tavu.example.org, 192.0.2.1, [2001:db8::1]:8080");

namespace zubrika {

std::string report_server_origin(std::string_view server) {
  using namespace server_text;
  // The run passes only valid texts; any other is written whole but for a final
  // "/", escaped as the page escapes every text.
  std::string_view address = address_of(server);
  if (address.empty()) address = without_final_slash(server);
  const bool https = begins_with_scheme(address, https_scheme);
  return std::string(https ? https_scheme : http_scheme) + std::string(without_scheme(address));
}

built_in_server built_in_report_server() {
  constexpr std::string_view host = ZUBRIKA_REPORT_HOST;
  return {host, host != ZUBRIKA_NO_REPORT_HOST};
}

}  // namespace zubrika
