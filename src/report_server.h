// The report server: where the report page's form posts, as the build or ZUBRIKA.INI names it.
#pragma once

#include <string>
#include <string_view>

namespace zubrika {

// A server text is valid when it is a host name (letters, digits, "-", "."; at most
// 253 characters), an IPv4 address or an IPv6 address in brackets, each optionally
// followed by ":" and a port from 1 to 65535, the whole optionally preceded by
// "http://" or "https://" in any letter case. One "/" at the end is dropped before
// the test. A host name is checked for its characters and length only (an IPv4
// address is one); an IPv6 address has no zone ("%").
bool is_valid_report_server(std::string_view text);

// The start of the form's action for a valid server text: "https://" and the host
// when the text begins with "https://" in any letter case, otherwise "http://" and
// the host (with its port, in its own letter case, without a final "/"). Not escaped.
std::string report_server_origin(std::string_view server);

// The server the program was built with (the build setting ZUBRIKA_REPORT_HOST).
std::string_view built_in_report_server();

}  // namespace zubrika
