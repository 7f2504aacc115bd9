/*
 * Rewrites the fixed layout of generated_log as length-tagged fields in one pass. Each contact
 * line is cut at its CR LF, next_word takes its words in turn through one shared cursor, and
 * add_field appends them with their lengths. The output depends on the record count alone, and a
 * change to the log's line layout must be followed here.
 */
#include "generated_adif.h"

#include <string_view>

#include "generated_log.h"

namespace zubrika::bench {

namespace {

void add_field(std::string& out, std::string_view name, std::string_view value) {
  out += '<';
  out += name;
  out += ':';
  // The length counts the value's bytes alone, without the blank added after it: OK1AA is written
  // with length 5.
  out += std::to_string(value.size());
  out += '>';
  out += value;
  out += ' ';
}

// The words of a line, split at blanks, from column `from` on.
std::string_view next_word(std::string_view line, std::size_t& at) {
  while (at < line.size() && line[at] == ' ') ++at;
  const std::size_t start = at;
  while (at < line.size() && line[at] != ' ') ++at;
  // `at` stays on the blank that ended the word, for the next call to skip; past the last word the
  // result is empty.
  return line.substr(start, at - start);
}

}  // namespace

std::string generated_adif(std::size_t records) {
  const std::string log = generated_log(records + 2);
  std::string out =
      "ADIF export of the bench log\r\n"
      "<adif_ver:5>3.1.4 <programid:7>LOGBOOK <programversion:5>2.3.1 "
      "<created_timestamp:15>20080511 200000 <eoh>\r\n";
  out.reserve(log.size() * 4);
  const std::string_view text(log);
  std::size_t line_start = 0;
  for (std::size_t line_number = 0; line_start < text.size(); ++line_number) {
    std::size_t end = text.find("\r\n", line_start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(line_start, end - line_start);
    line_start = end + 2;
    if (line_number < 2) continue;  // the SD log's header and own call
    // "05" or "15", the call from column 2 to its blank, then the date and time
    // word (month, year, day, hours, minutes), RST and serial sent, RST and serial
    // received.
    const bool cw = line.substr(0, 2) == "05";
    std::size_t at = 2;
    const std::string_view call = next_word(line, at);
    const std::string_view when = next_word(line, at);
    const std::string_view rst_sent = next_word(line, at);
    const std::string_view sent = next_word(line, at);
    const std::string_view rst_received = next_word(line, at);
    const std::string_view received = next_word(line, at);
    add_field(out, "call", call);
    // The word 0508111807 holds month 05, year 08 and day 11, giving 20080511; its last four
    // digits are the time, 1807.
    add_field(out, "qso_date",
              "20" + std::string(when.substr(2, 2)) + std::string(when.substr(0, 2)) +
                  std::string(when.substr(4, 2)));
    add_field(out, "time_on", when.substr(6, 4));
    add_field(out, "band", "80m");
    add_field(out, "freq", cw ? "3.535" : "3.720");
    if (cw) {
      add_field(out, "mode", "CW");
    } else {
      add_field(out, "mode", "SSB");
      add_field(out, "submode", "LSB");
    }
    add_field(out, "rst_sent", rst_sent);
    add_field(out, "rst_rcvd", rst_received);
    add_field(out, "stx", sent);
    add_field(out, "srx", received);
    add_field(out, "station_callsign", "OM3ABC");
    add_field(out, "operator", "OM3ABC");
    // The first contact has line_number 2, so the ids start at 1.
    add_field(out, "app_logbook_qso_id", std::to_string(line_number - 1));
    out += "<eor>\r\n";
  }
  return out;
}

}  // namespace zubrika::bench
