#include "log_formats.h"

#include <cassert>
#include "letter_case.h"

#include "adif_log.h"
#include "cabrillo_log.h"
#include "sd_log.h"

namespace zubrika {

namespace {

void read_sd(std::string_view bytes, stage_log& log, stage_listing* listing) {
  read_sd_log(bytes, log, listing);
}

// The text after a UTF-8 byte-order mark and any blanks, tabs, CR and LF at the start.
std::string_view after_leading_space(std::string_view bytes) {
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  if (bytes.substr(0, byte_order_mark.size()) == byte_order_mark) {
    bytes.remove_prefix(byte_order_mark.size());
  }
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view() : bytes.substr(first);
}

bool holds_end_of_header(std::string_view bytes) {
  constexpr std::string_view end_of_header = "<EOH>";
  // A '<' is rare in other logs, so the search jumps from one to the next.
  for (std::size_t at = bytes.find('<'); at != std::string_view::npos;
       at = bytes.find('<', at + 1)) {
    if (equals_in_any_case(bytes.substr(at, end_of_header.size()), end_of_header)) return true;
  }
  return false;
}

constexpr log_format_row formats[] = {
    {log_format::sd, "SD", {}, {}, read_sd, log_error::no_blocks, "chyba v 2. riadku logu"},
    // ".log" and ".txt" are the names of many other files: only a folder entry whose
    // first bytes are a Cabrillo log's is taken for one.
    {log_format::cabrillo,
     "Cabrillo",
     {".cbr"},
     {".log", ".txt"},
     read_cabrillo_log,
     log_error::no_contacts,
     "chyba v riadku CALLSIGN:"},
    {log_format::adif,
     "ADIF",
     {".adi", ".adif"},
     {},
     read_adif_log,
     log_error::no_contacts,
     "chyba v poli STATION_CALLSIGN aj OPERATOR"},
};

bool ends_in_any_case(std::string_view name, std::string_view ending) {
  return !ending.empty() && name.size() >= ending.size() &&
         equals_in_any_case(name.substr(name.size() - ending.size()), ending);
}

}  // namespace

bool is_cabrillo(std::string_view bytes) {
  constexpr std::string_view start_of_log = "START-OF-LOG:";
  return equals_in_any_case(after_leading_space(bytes).substr(0, start_of_log.size()),
                            start_of_log);
}

log_format recognise_format(std::string_view bytes) {
  if (is_cabrillo(bytes)) return log_format::cabrillo;
  const std::string_view text = after_leading_space(bytes);
  if ((!text.empty() && text[0] == '<') || holds_end_of_header(bytes)) return log_format::adif;
  return log_format::sd;
}

const log_format_row& format_row(log_format format) {
  for (const log_format_row& row : formats) {
    if (row.format == format) return row;
  }
  assert(false && "every format has its row");
  return formats[0];
}

ending_match ending_of(std::string_view name) {
  for (const log_format_row& row : formats) {
    for (std::string_view ending : row.endings) {
      if (ends_in_any_case(name, ending)) return {name_ending::log, row.format};
    }
    for (std::string_view ending : row.shared_endings) {
      if (ends_in_any_case(name, ending)) return {name_ending::log_when_content_fits, row.format};
    }
  }
  return {};
}

std::size_t find_sd_extension(std::string_view name) {
  constexpr std::string_view extension = ".ALL";
  // Every match begins at a dot, so the search jumps from one dot to the next.
  for (std::size_t at = name.find('.'); at != std::string_view::npos; at = name.find('.', at + 1)) {
    if (equals_in_any_case(name.substr(at, extension.size()), extension)) return at;
  }
  return std::string_view::npos;
}

void read_stage_log(std::string_view bytes, stage_log& log, stage_listing* listing) {
  format_row(recognise_format(bytes)).read(bytes, log, listing);
}

}  // namespace zubrika
