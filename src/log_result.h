// One log's result, computed once from its tally: what the summary, the report page,
// the overview and the CSV show of it, or why the log has none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tally.h"

namespace zubrika {

// Why a log has no result.
enum class log_error { none, unreadable, no_blocks, no_contacts, no_memory };

struct log_result {
  log_error error = log_error::none;  // the figures below only with none
  std::string own_call;
  std::string month;  // as the log states them
  std::string year;
  // Month "/20" year, as the summary and the overview show the stage, and month ".20"
  // year, as the report form names it.
  std::string stage;
  std::string form_stage;
  // The overview's test of a stage: a month of two digits 01 to 12 and a year of two
  // digits.
  bool has_stage = false;
  int category = 0;
  std::string category_text;
  std::string missing_letters;
  // The QSOs are the repeats and the counted contacts of each mode.
  std::int64_t qso_cw = 0;
  std::int64_t qso_ssb = 0;
  std::int64_t points_cw = 0;
  std::int64_t points_ssb = 0;
  std::int64_t bonus = 0;
  std::int64_t multipliers = 0;
  std::int64_t result = 0;
};

// The result of an evaluated log.
log_result result_of(const tally& t);

// A log that has no result, for `error` (not none).
log_result failed_result(log_error error);

// True for a month of two digits 01 to 12 and a year of two digits.
bool is_stage(std::string_view month, std::string_view year);

}  // namespace zubrika
