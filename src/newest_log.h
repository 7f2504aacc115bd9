// Choosing the newest ".ALL" log of the working directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "oslink/directory.h"

namespace zubrika {

// Exactly one of ".ALL" and ".all" occurs, and its first occurrence starts at
// the name's last dot. What follows the four characters is not examined.
bool is_log_name(std::string_view name);

// The names of the listing that pass is_log_name, in listing order.
std::vector<std::string> collect_candidate_logs(oslink::directory& listing);

// Among the candidates that are regular files, the one with the latest
// last-write time; of equal times the one listed first. Nothing when none is.
std::optional<std::string> choose_newest_log(const std::vector<std::string>& candidate_logs);

}  // namespace zubrika
