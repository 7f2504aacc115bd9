#include "log_formats.h"

#include <cassert>
#include <iterator>

#include "sd_log.h"

namespace zubrika {

namespace {

void read_sd(std::string_view bytes, stage_log& log, stage_listing* listing) {
  read_sd_log(bytes, log, listing);
}

constexpr log_format_row formats[] = {
    {log_format::sd, "SD", read_sd},
};

}  // namespace

log_format recognise_format(std::string_view) { return log_format::sd; }

const log_format_row& format_row(log_format format) {
  for (const log_format_row& row : formats) {
    if (row.format == format) return row;
  }
  assert(false && "every format has its row");
  return formats[0];
}

void read_stage_log(std::string_view bytes, stage_log& log, stage_listing* listing) {
  format_row(recognise_format(bytes)).read(bytes, log, listing);
}

}  // namespace zubrika
