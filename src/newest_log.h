// The logs of a folder: its listing read once, the names that are logs, and the
// folder's rule for them (regular files only), which both the newest-log choice and
// the overview's list of the folder's logs keep.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubrika {

// One listing of a folder: the working folder's is made once a run (the log
// candidates and the settings file's name are both taken from it).
struct folder_listing {
  std::vector<std::string> entries;  // every entry once, in the platform's listing order
  bool failed = false;               // the folder could not be listed whole (see entries)
};

// Lists `folder`. `failed` is set when it cannot be opened (no entries then) or a read
// of it fails (the entries read before); std::bad_alloc when memory runs out.
folder_listing list_folder(const std::string& folder = ".");

// The entries of list_folder(folder) (a test's or benchmark's look at a folder).
std::vector<std::string> folder_entries(const std::string& folder = ".");

// ".all" occurs in any letter case, and its first occurrence starts at the name's
// last dot. What follows the four characters is not examined.
bool is_log_name(std::string_view name);

// A folder entry that is a log by its name: one that passes is_log_name; one that ends,
// in any letter case, in ".cbr", ".adi" or ".adif"; or one that ends so in ".log" or
// ".txt" and whose first 4,096 bytes are a Cabrillo log's (read at `path`, the entry's
// path: its name in the working folder; one that cannot be read is none).
bool is_candidate_log(const std::string& name, const std::string& path);

// The entries that are candidate logs, in listing order.
std::vector<std::string> collect_candidate_logs(const std::vector<std::string>& entries);

// The candidates that are regular files (their last-write time can be read), in
// their order: the folder's logs.
std::vector<std::string> folder_logs(const std::vector<std::string>& candidate_logs);

// Among the folder's logs of the candidates, the one with the latest last-write time;
// of equal times the one listed first. Nothing when there is none.
std::optional<std::string> choose_newest_log(const std::vector<std::string>& candidate_logs);

// The logs of the folder that holds `path`, by the rules the scan applies to the
// working folder's: their names in byte order. That folder is the part of `path`
// before its last separator (oslink::path_beside), else the working folder; none when
// it cannot be listed.
std::vector<std::string> logs_beside(const std::string& path);

}  // namespace zubrika
