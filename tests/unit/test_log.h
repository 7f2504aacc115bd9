// Building small SD logs for the tests, and reading them as the program does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "keyed_hash.h"
#include "sd_log.h"
#include "stage_log.h"

namespace zubrika {

// The bytes of a log of these lines, LF after each.
inline std::string log_bytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  return bytes;
}

// An SD log read into its stage log, with the listing and the blocks as found; the
// bytes stay, for the listing's views into them.
struct read_log {
  std::string bytes;
  stage_log log{run_hash_key()};
  stage_listing listing;
  block_bounds blocks;

  const stage_entry& entry(std::size_t k) const { return log.entries.at(k); }
  bool is_repeat(std::size_t k) const {
    return k < log.entries.size() && log.entries[k].fate == contact_fate::repeat;
  }
};

inline std::unique_ptr<read_log> read_bytes(std::string bytes) {
  auto r = std::make_unique<read_log>();
  r->bytes = std::move(bytes);
  read_sd_log(r->bytes, r->log, &r->listing, &r->blocks);
  return r;
}

inline std::unique_ptr<read_log> read_lines(const std::vector<std::string>& lines) {
  return read_bytes(log_bytes(lines));
}

// A contact line: "05" or "15", the call, blanks up to column 16, then month,
// year and the rest of the line.
inline std::string qso(const std::string& mode, const std::string& call,
                       const std::string& date = "05081118") {
  std::string line = mode + call + " ";
  while (line.size() < 16) line += ' ';
  return line + date + " 599 001";
}

}  // namespace zubrika
