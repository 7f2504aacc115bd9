// The formats a log can come in, as one table: the name endings that make a name a
// log of the format, how its content is recognised, its reader, and how a log of it
// that holds nothing to count ends.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "log_result.h"
#include "stage_log.h"

namespace zubrika {

struct log_format_row {
  log_format format;
  // The format's name.
  std::string_view name;
  // Name endings, in any letter case: an argument ending so names a log, and so does
  // a folder entry ending so (empty: none).
  std::array<std::string_view, 2> endings;
  // Name endings of other programs' files too: an argument ending so names a log, a
  // folder entry only when its first bytes are recognised as this format's.
  std::array<std::string_view, 2> shared_endings;
  // Reads a log of this format into a fresh stage log (with a listing when asked).
  void (*read)(std::string_view bytes, stage_log& log, stage_listing* listing);
  // Why a log of this format that holds nothing to count has no result.
  log_error nothing_to_count;
  // Where --details says the own call is missing from.
  std::string_view own_call_place;
};

// The format of a log, by its content, whatever its name: Cabrillo when, after a
// UTF-8 byte-order mark and any blanks, tabs, CR and LF, it begins with
// "START-OF-LOG:" in any letter case; else ADIF when the first byte after them is '<'
// or "<EOH>" occurs in it in any letter case; else an SD log.
log_format recognise_format(std::string_view bytes);

// The Cabrillo test of recognise_format.
bool is_cabrillo(std::string_view bytes);

// How many first bytes of a folder entry with a shared ending are tested.
inline constexpr std::size_t folder_test_bytes = 4096;

// What a name's ending makes of it, by the table's endings (an SD log's names have
// rules of their own): no log, a log, or a log when its content is of `format`.
enum class name_ending { none, log, log_when_content_fits };
struct ending_match {
  name_ending kind = name_ending::none;
  log_format format = log_format::sd;
};
ending_match ending_of(std::string_view name);

// Where the SD logger's extension ".all", in any letter case, first occurs in `name`;
// npos when nowhere. An SD log's names are judged by it: an argument names one by
// holding it, a folder entry is one when it starts at the name's last dot.
std::size_t find_sd_extension(std::string_view name);

// The table's row of a format.
const log_format_row& format_row(log_format format);

// Reads `bytes` by the reader of their format into `log`, a fresh stage log.
void read_stage_log(std::string_view bytes, stage_log& log, stage_listing* listing = nullptr);

}  // namespace zubrika
