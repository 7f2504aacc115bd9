// The search pattern with which the Windows lister asks for every entry of a directory.
#pragma once

#include <string>

namespace oslink {

// A backslash is appended unless the path is empty or already ends in one (a
// trailing "/" does not count), then "*": "." is searched as ".\*".
inline std::string search_pattern(const std::string& path) {
  std::string pattern = path;
  if (!pattern.empty() && pattern.back() != '\\') pattern += '\\';
  pattern += '*';
  return pattern;
}

}  // namespace oslink
