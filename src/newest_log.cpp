#include "newest_log.h"

#include <algorithm>

#include "log_file.h"
#include "log_formats.h"
#include "oslink/directory.h"
#include "oslink/file_time.h"
#include "oslink/files.h"

namespace zubrika {

namespace {

// True when the candidate at `path` is a regular file, with its last-write time: the
// one place of the folder's rule for its logs. One that another user put into a folder
// that others may write is none: that user could have made it the newest on purpose.
bool is_folder_log(const std::string& path, oslink::file_time& time) {
  return !oslink::is_planted(path) && oslink::last_write_time(path, time);
}

// Calls `take(name, time)` for each candidate of the working folder that is one of
// its logs, in order.
template <typename Take>
void for_each_folder_log(const std::vector<std::string>& candidate_logs, Take take) {
  for (const std::string& name : candidate_logs) {
    oslink::file_time time;
    if (is_folder_log(name, time)) take(name, time);
  }
}

}  // namespace

folder_listing list_folder(const std::string& folder) {
  folder_listing listing;
  oslink::directory lister(folder);
  while (lister) listing.entries.push_back(lister.next());
  listing.failed = lister.failed();
  return listing;
}

std::vector<std::string> folder_entries(const std::string& folder) {
  return list_folder(folder).entries;
}

bool is_log_name(std::string_view name) {
  const std::size_t extension = find_sd_extension(name);
  return extension != std::string_view::npos && extension == name.rfind('.');
}

bool is_candidate_log(const std::string& name, const std::string& path) {
  if (is_log_name(name)) return true;
  const ending_match ending = ending_of(name);
  if (ending.kind == name_ending::log) return true;
  if (ending.kind == name_ending::none) return false;
  // A name that other programs' files have too: a look at the first bytes tells.
  std::string start;
  return load_log_start(path, folder_test_bytes, start) && recognise_format(start) == ending.format;
}

std::vector<std::string> collect_candidate_logs(const std::vector<std::string>& entries) {
  std::vector<std::string> candidate_logs;
  for (const std::string& name : entries) {
    if (is_candidate_log(name, name)) candidate_logs.push_back(name);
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

std::vector<std::string> logs_beside(const std::string& path) {
  std::vector<std::string> logs;
  for (std::string& name : list_folder(oslink::path_beside(path, ".")).entries) {
    const std::string at = oslink::path_beside(path, name);
    oslink::file_time time;
    if (is_candidate_log(name, at) && is_folder_log(at, time)) logs.push_back(std::move(name));
  }
  // std::string compares its bytes as unsigned: byte order.
  std::sort(logs.begin(), logs.end());
  return logs;
}

}  // namespace zubrika
