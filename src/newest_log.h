// The logs of a folder: its listing read once, the names that are logs, and the
// folder's rule for them (regular files only), which both the newest-log choice and
// the overview's list of the folder's logs keep.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubrika {

// Every entry of `folder` once, in the platform's listing order: the one listing of
// the working folder a run makes (the log candidates and the settings file's name are
// both taken from it). Empty for a folder that cannot be listed; std::bad_alloc when
// memory runs out.
std::vector<std::string> folder_entries(const std::string& folder = ".");

// ".all" occurs in any letter case, and its first occurrence starts at the name's
// last dot. What follows the four characters is not examined.
bool is_log_name(std::string_view name);

// A folder entry that is a log by its name: one that passes is_log_name; one that ends,
// in any letter case, in ".cbr", ".adi" or ".adif"; or one that ends so in ".log" or
// ".txt" and whose first 4,096 bytes are a Cabrillo log's (read from the working
// folder; one that cannot be read is none).
bool is_candidate_log(const std::string& name);

// The entries that are candidate logs, in listing order.
std::vector<std::string> collect_candidate_logs(const std::vector<std::string>& entries);

// The candidates that are regular files (their last-write time can be read), in
// their order: the folder's logs.
std::vector<std::string> folder_logs(const std::vector<std::string>& candidate_logs);

// Among the folder's logs of the candidates, the one with the latest last-write time;
// of equal times the one listed first. Nothing when there is none.
std::optional<std::string> choose_newest_log(const std::vector<std::string>& candidate_logs);

}  // namespace zubrika
