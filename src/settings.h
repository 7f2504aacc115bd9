// The settings file "ZUBRIKA.INI": default power class and the run counter.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zubrika {

inline constexpr const char* settings_file_name = "ZUBRIKA.INI";

struct settings {
  std::array<std::string, 2> lines;  // power line, counter line; missing lines are empty
  bool is_qrp = false;               // ":QRP" starts at position 19 or earlier in line 1
};

// Reads the settings file; a missing or unreadable one gives empty lines and QRO.
settings read_settings(const std::string& path = settings_file_name);

// Settings from the file's text (LF or CR LF line ends).
settings parse_settings(std::string_view text);

// Advances the counter in line 2 and returns the run counter: the new count in
// decimal, or "999" when line 2 has no colon at position 19 or earlier.
std::string advance_counter_line(std::string& counter_line);

// The two lines, each followed by CR LF, as the file is rewritten.
std::string settings_file_text(const settings& s);

// Advances the counter and rewrites the file (atomically) unless the run
// counter contains "999" or the file is read-only. Returns the run counter.
std::string advance_run_counter(settings& s, const std::string& path = settings_file_name);

// The leading decimal number of a text: white space, a sign, digits; 0 without digits.
long long leading_number(std::string_view text);

// The tenth counted run: the run counter reads 10.
bool is_jubilee(std::string_view run_counter);

}  // namespace zubrika
