// Building small logs for the tests.
#pragma once

#include <string>
#include <vector>

#include "log_lines.h"

namespace zubrika {

// A log of these lines, LF after each.
inline log_lines make_log(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  return split_lines(bytes);
}

// A contact line: "05" or "15", the call, blanks up to column 16, then month,
// year and the rest of the line.
inline std::string qso(const std::string& mode, const std::string& call,
                       const std::string& date = "05081118") {
  std::string line = mode + call + " ";
  while (line.size() < 16) line += ' ';
  return line + date + " 599 001";
}

inline std::vector<std::string> lines_of(const log_lines& log) {
  std::vector<std::string> out;
  for (std::size_t k = 0; k < line_count(log); ++k) out.emplace_back(line_at(log, k));
  return out;
}

}  // namespace zubrika
