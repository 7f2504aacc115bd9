// The report server: where the report page's form posts, as the build or ZUBRIKA.INI names it.
// The check of a server text is written once, here, usable at compile time: the build's
// own setting is checked by it as the program is compiled (report_server.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zubrika {

namespace server_text {

constexpr std::string_view http_scheme = "http://";
constexpr std::string_view https_scheme = "https://";
constexpr std::size_t longest_host_name = 253;

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr bool is_hex_digit(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr bool is_host_name_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.';
}

constexpr bool all_of(std::string_view text, bool (*pred)(char)) {
  for (char c : text) {
    if (!pred(c)) return false;
  }
  return true;
}

constexpr char lower_case(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` begins with `scheme` (written in lower case) in any letter case.
constexpr bool begins_with_scheme(std::string_view text, std::string_view scheme) {
  if (text.size() < scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (lower_case(text[i]) != scheme[i]) return false;
  }
  return true;
}

// The text without one "/" at its end: a server copied from the browser's address bar.
constexpr std::string_view without_final_slash(std::string_view text) {
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);
  return text;
}

// The text without "http://" or "https://" (in any letter case) in front.
constexpr std::string_view without_scheme(std::string_view text) {
  if (begins_with_scheme(text, https_scheme)) return text.substr(https_scheme.size());
  if (begins_with_scheme(text, http_scheme)) return text.substr(http_scheme.size());
  return text;
}

// A decimal number from `low` to `high`: digits only, no leading zero.
constexpr bool is_number_in(std::string_view text, unsigned long low, unsigned long high) {
  if (text.empty() || text.size() > 5 || !all_of(text, is_digit)) return false;
  if (text.size() > 1 && text[0] == '0') return false;
  unsigned long value = 0;
  for (char c : text) value = value * 10 + static_cast<unsigned long>(c - '0');
  return value >= low && value <= high;
}

constexpr bool is_ipv4(std::string_view text) {
  for (int part = 0; part < 4; ++part) {
    std::size_t dot = text.find('.');
    bool last = part == 3;
    if (last != (dot == std::string_view::npos)) return false;
    if (!is_number_in(text.substr(0, dot), 0, 255)) return false;
    if (!last) text.remove_prefix(dot + 1);
  }
  return true;
}

constexpr bool is_host_name(std::string_view host) {
  return !host.empty() && host.size() <= longest_host_name && all_of(host, is_host_name_char);
}

// A port: digits whose value is 1 to 65535.
constexpr bool is_port(std::string_view text) {
  if (text.empty() || !all_of(text, is_digit)) return false;
  std::size_t first = text.find_first_not_of('0');
  if (first == std::string_view::npos) return false;
  return is_number_in(text.substr(first), 1, 65535);
}

// Counts the groups of `part`, a part of an IPv6 address without "::", into `groups`
// (an IPv4 address at its end, where `may_end_in_ipv4` allows one, counts two); false
// when it is no such part.
constexpr bool count_ipv6_groups(std::string_view part, bool may_end_in_ipv4, int& groups) {
  groups = 0;
  if (part.empty()) return true;
  while (true) {
    std::size_t colon = part.find(':');
    std::string_view group = part.substr(0, colon);
    if (colon == std::string_view::npos && may_end_in_ipv4 &&
        group.find('.') != std::string_view::npos) {
      groups += 2;
      return is_ipv4(group);
    }
    if (group.empty() || group.size() > 4 || !all_of(group, is_hex_digit)) return false;
    ++groups;
    if (colon == std::string_view::npos) return true;
    part.remove_prefix(colon + 1);
  }
}

// The text between the brackets: up to eight groups of one to four hex digits
// separated by ":", "::" once for a run of zero groups, the last two groups
// optionally written as an IPv4 address.
constexpr bool is_ipv6(std::string_view text) {
  std::size_t double_colon = text.find("::");
  bool compressed = double_colon != std::string_view::npos;
  if (compressed && text.find("::", double_colon + 1) != std::string_view::npos) return false;
  int head = 0;
  int tail = 0;
  if (!compressed) return count_ipv6_groups(text, true, head) && head == 8;
  if (!count_ipv6_groups(text.substr(0, double_colon), false, head)) return false;
  if (!count_ipv6_groups(text.substr(double_colon + 2), true, tail)) return false;
  return head + tail <= 7;
}

// The path of the form on the contest's server, which the page's action adds itself.
constexpr std::string_view form_path = "/tavu/index.php";

// The scheme, host and port of a server text: the text without one "/" at its end
// and without a rest after the host and port that begins with the form's path (an
// address copied from the browser while on the contest's page); empty when the text
// is no valid server (see is_valid_report_server).
constexpr std::string_view address_of(std::string_view text) {
  const std::string_view address_and_rest = without_final_slash(text);
  std::string_view rest = without_scheme(address_and_rest);
  std::string_view host;
  if (!rest.empty() && rest[0] == '[') {
    std::size_t close = rest.find(']');
    if (close == std::string_view::npos || !is_ipv6(rest.substr(1, close - 1))) return {};
    host = rest.substr(0, close + 1);
  } else {
    host = rest.substr(0, rest.find_first_of(":/"));
    if (!is_host_name(host)) return {};
  }
  rest.remove_prefix(host.size());
  const std::size_t path = rest.find('/');
  const std::string_view port = rest.substr(0, path);
  if (!port.empty() && (port[0] != ':' || !is_port(port.substr(1)))) return {};
  rest.remove_prefix(port.size());
  if (!rest.empty() && rest.substr(0, form_path.size()) != form_path) return {};
  return address_and_rest.substr(0, address_and_rest.size() - rest.size());
}

}  // namespace server_text

// A server text is valid when it is a host name (letters, digits, "-", "."; at most
// 253 characters), an IPv4 address or an IPv6 address in brackets, each optionally
// followed by ":" and a port from 1 to 65535, the whole optionally preceded by
// "http://" or "https://" in any letter case. One "/" at the end is dropped before
// the test, and so is a rest after the host and port that begins "/tavu/index.php".
// A host name is checked for its characters and length only (an IPv4 address is
// one); an IPv6 address has no zone ("%").
constexpr bool is_valid_report_server(std::string_view text) {
  return !server_text::address_of(text).empty();
}

// The start of the form's action for a valid server text: "https://" and the host
// when the text begins with "https://" in any letter case, otherwise "http://" and
// the host (with its port, in its own letter case, without a final "/" or a rest
// after the port). Not escaped.
std::string report_server_origin(std::string_view server);

// The server the program was built with (the build setting ZUBRIKA_REPORT_HOST), and
// whether the build names one at all: the setting's default, "localhost", names none,
// and the page then posts to this machine.
struct built_in_server {
  std::string_view host;
  bool set;
};
built_in_server built_in_report_server();

}  // namespace zubrika
