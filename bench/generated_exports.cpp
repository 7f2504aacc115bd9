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

}  // namespace zubrika::bench
