// The formats a log can come in, as one table: how each is recognised by its content,
// the name endings that make an argument name such a log, and its reader.
#pragma once

#include <string_view>

#include "stage_log.h"

namespace zubrika {

struct log_format_row {
  log_format format;
  // The format's name, as the listing's heading gives it.
  std::string_view name;
  // Reads a log of this format into a fresh stage log (with a listing when asked).
  void (*read)(std::string_view bytes, stage_log& log, stage_listing* listing);
};

// The format of a log, by its content.
log_format recognise_format(std::string_view bytes);

// The table's row of a format.
const log_format_row& format_row(log_format format);

// Reads `bytes` by the reader of their format into `log`, a fresh stage log.
void read_stage_log(std::string_view bytes, stage_log& log, stage_listing* listing = nullptr);

}  // namespace zubrika
