#include "newest_log.h"

#include "log_file.h"
#include "log_formats.h"
#include "oslink/directory.h"
#include "oslink/file_time.h"

namespace zubrika {

namespace {

// Calls `take(name, time)` for each candidate that is a regular file, in order: the
// one place of the folder's rule for its logs.
template <typename Take>
void for_each_folder_log(const std::vector<std::string>& candidate_logs, Take take) {
  for (const std::string& name : candidate_logs) {
    oslink::file_time time;
    if (oslink::last_write_time(name, time)) take(name, time);
  }
}

}  // namespace

std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> entries;
  for (oslink::directory listing(folder); listing;) entries.push_back(listing.next());
  return entries;
}

bool is_log_name(std::string_view name) {
  const std::size_t extension = find_sd_extension(name);
  return extension != std::string_view::npos && extension == name.rfind('.');
}

bool is_candidate_log(const std::string& name) {
  if (is_log_name(name)) return true;
  const ending_match ending = ending_of(name);
  if (ending.kind == name_ending::log) return true;
  if (ending.kind == name_ending::none) return false;
  // A name that other programs' files have too: a look at the first bytes tells.
  std::string start;
  return load_log_start(name, folder_test_bytes, start) && recognise_format(start) == ending.format;
}

std::vector<std::string> collect_candidate_logs(const std::vector<std::string>& entries) {
  std::vector<std::string> candidate_logs;
  for (const std::string& name : entries) {
    if (is_candidate_log(name)) candidate_logs.push_back(name);
  }
  return candidate_logs;
}

std::vector<std::string> folder_logs(const std::vector<std::string>& candidate_logs) {
  std::vector<std::string> logs;
  for_each_folder_log(candidate_logs, [&logs](const std::string& name, const oslink::file_time&) {
    logs.push_back(name);
  });
  return logs;
}

std::optional<std::string> choose_newest_log(const std::vector<std::string>& candidate_logs) {
  std::optional<std::string> newest;
  oslink::file_time newest_time;
  for_each_folder_log(candidate_logs, [&](const std::string& name, const oslink::file_time& time) {
    if (!newest || oslink::compare_file_time(newest_time, time) < 0) {
      newest = name;
      newest_time = time;
    }
  });
  return newest;
}

}  // namespace zubrika
