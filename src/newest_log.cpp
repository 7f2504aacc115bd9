#include "newest_log.h"

#include "oslink/file_time.h"

namespace zubrika {

bool is_log_name(std::string_view name) {
  std::size_t upper = name.find(".ALL");
  std::size_t lower = name.find(".all");
  std::size_t last_dot = name.rfind('.');
  constexpr std::size_t none = std::string_view::npos;
  if (upper != none && last_dot > upper) return false;
  if (lower != none && last_dot > lower) return false;
  return upper != none || lower != none;
}

std::vector<std::string> collect_candidate_logs(oslink::directory& listing) {
  std::vector<std::string> candidate_logs;
  while (listing) {
    std::string name = listing.next();
    if (is_log_name(name)) candidate_logs.push_back(std::move(name));
  }
  return candidate_logs;
}

std::optional<std::string> choose_newest_log(const std::vector<std::string>& candidate_logs) {
  std::optional<std::string> newest;
  oslink::file_time newest_time;
  for (const std::string& name : candidate_logs) {
    oslink::file_time time;
    if (!oslink::last_write_time(name, time)) continue;
    if (!newest || oslink::compare_file_time(newest_time, time) < 0) {
      newest = name;
      newest_time = time;
    }
  }
  return newest;
}

}  // namespace zubrika
