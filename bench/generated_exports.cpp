#include "generated_exports.h"

#include <cstdio>
#include <string_view>

#include "generated_log.h"

namespace zubrika::bench {

namespace {

// The next line of `log` from `at` on, without its CR LF; `at` moved past it.
std::string_view next_line(std::string_view log, std::size_t& at) {
  std::size_t end = log.find('\n', at);
  if (end == std::string_view::npos) end = log.size();
  std::string_view line = log.substr(at, end - at);
  at = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// One ADIF field, <name:length>value, and the blank before the next.
void add_field(std::string& out, std::string_view name, std::string_view value) {
  out += '<';
  out += name;
  out += ':';
  out += std::to_string(value.size());
  out += '>';
  out += value;
  out += ' ';
}

// The next word of `line` from `at` on, words split at blanks; `at` moved past it.
std::string_view next_word(std::string_view line, std::size_t& at) {
  while (at < line.size() && line[at] == ' ') ++at;
  const std::size_t start = at;
  while (at < line.size() && line[at] != ' ') ++at;
  return line.substr(start, at - start);
}

}  // namespace

std::string cabrillo_export(std::size_t contacts) {
  const std::string sd = generated_log(contacts + 2);
  std::string out =
      "START-OF-LOG: 3.0\r\n"
      "CONTEST: TAVU\r\n"
      "CALLSIGN: OM3ABC\r\n"
      "CATEGORY-OPERATOR: SINGLE-OP\r\n"
      "CATEGORY-MODE: MIXED\r\n"
      "CATEGORY-POWER: HIGH\r\n"
      "GRID-LOCATOR: JN88NE\r\n"
      "CREATED-BY: zubrika bench\r\n";
  out.reserve(out.size() + contacts * 84 + 16);
  std::size_t at = 0;
  next_line(sd, at);  // the header
  next_line(sd, at);  // the own call
  char line[128];
  while (at < sd.size()) {
    // 05CALL.......  MMYYDDHHMM RST NR RST NR, the call up to its first blank.
    const std::string_view sd_line = next_line(sd, at);
    const bool cw = sd_line.substr(0, 2) == "05";
    const std::string call(sd_line.substr(2, sd_line.find(' ') - 2));
    const std::string_view date = sd_line.substr(16, 10);
    const std::string rest(sd_line.substr(27));  // "599 001 599 014"
    const int length = std::snprintf(
        line, sizeof line, "QSO: %5s %s 20%.2s-%.2s-%.2s %.4s OM3ABC        %.7s    %-13s %s\r\n",
        cw ? "3535" : "3720", cw ? "CW" : "PH", date.data() + 2, date.data(), date.data() + 4,
        date.data() + 6, rest.c_str(), call.c_str(), rest.c_str() + 8);
    out.append(line, static_cast<std::size_t>(length));
  }
  out += "END-OF-LOG:\r\n";
  return out;
}

std::string adif_export(std::size_t contacts) {
  const std::string log = generated_log(contacts + 2);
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
    add_field(out, "app_logbook_qso_id", std::to_string(line_number - 1));
    out += "<eor>\r\n";
  }
  return out;
}

}  // namespace zubrika::bench
