// The settings file "ZUBRIKA.INI": default power class, the run counter and the report server.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubrika {

inline constexpr const char* settings_file_name = "ZUBRIKA.INI";

// A line of the file is a server line when, after any blanks and tabs, it begins with
// "server:" in any letter case; its text is what follows the colon, blanks and tabs
// at both ends removed. A server line is never the power line or the counter line.
// A UTF-8 byte-order mark at the start of the file is no part of line 1 for these
// tests, but stays in the line for the rewrite.
struct settings {
  // Power line, counter line, as read (line 1 with its byte-order mark); missing lines are empty.
  std::array<std::string, 2> lines;
  std::vector<std::string> later_lines;  // every line after the second, as read
  // ":QRP" starts at position 19 or earlier in line 1, which is no server line.
  bool is_qrp = false;
  // Line 1, no server line, holds "QRP" in some letter case but not as that mark:
  // QRP was surely meant, and the run tells the user how to write it.
  bool qrp_without_mark = false;
  // Line 2 is a power line (is_power_line): the first two lines were swapped, so
  // the run is not counted and the file is not rewritten.
  bool power_line_second = false;
  // The text of the first server line whose text is not empty, wherever it stands;
  // not checked here.
  std::optional<std::string> server;
  // The name led through a link of another user: the file was neither read nor is it
  // rewritten.
  bool foreign_link = false;
  // The file begins with FF FE or FE FF (UTF-16): nothing of it is read, and it is
  // never rewritten.
  bool utf16 = false;
  // The file belongs to another user in a folder that others may write
  // (oslink::is_planted): neither read nor rewritten.
  bool planted = false;
  // Something stands at the name but cannot be read: no permission, a folder, a
  // failing read, another program holding it, a file without a size holding more
  // than its bound. Neither read nor rewritten; not counted.
  bool unreadable = false;
};

// The file at the name was not read (UTF-16, another user's link or file, unreadable):
// the run is QRO, has no server from it, is not counted and never rewrites it.
bool settings_not_read(const settings& s);

// True for a server line (see settings).
bool is_server_line(std::string_view line);

// True for a line whose text before its first ":", blanks and tabs at both ends
// removed, is "Power" in any letter case. On line 2 it is no counter line: its
// "QRP" would be counted as 0 and the line rewritten as "Power:1".
bool is_power_line(std::string_view line);

// When the `entries` of `folder` (its listing) hold none named exactly ZUBRIKA.INI:
// the name of a regular file that was surely meant to be it, "ZUBRIKA.INI.txt"
// (Notepad's habit) first, else the first in the listing that is named ZUBRIKA.INI in
// another letter case. Such a file is not read: the run tells the user to rename it.
// Nothing otherwise.
std::optional<std::string> misnamed_settings_file(const std::vector<std::string>& entries,
                                                  const std::string& folder = ".");

// Reads the settings file, up to the size it had when opened; a missing one gives
// empty lines and QRO, and so does one that is not read (settings_not_read), with
// the flag that says why. std::bad_alloc when there is no memory to open it.
settings read_settings(const std::string& path = settings_file_name);

// Settings from the file's text.
settings parse_settings(std::string_view text);

// The run's count as the settings file holds it after the run; nothing when the run
// was not counted.
using run_count = std::optional<long long>;

// Advances the counter in line 2 and returns the new count; nothing when line 2 is a
// server line or a power line or has no colon at position 19 or earlier, and when the
// new count is
// 999, which the file never takes: the classic program wrote 999 for a file without a
// counter, so a stored 998 stays 998 and every later run goes uncounted.
run_count advance_counter_line(std::string& counter_line);

// Every line, each followed by CR LF, as the file is rewritten.
std::string settings_file_text(const settings& s);

// Advances the counter and rewrites the file (atomically) unless the run is not
// counted, the file came through another user's link, or the running user may not
// write it. Returns the new count.
run_count advance_run_counter(settings& s, const std::string& path = settings_file_name);

// How long the counter step waits for other runs to be done with the settings file.
inline constexpr int settings_lock_wait_ms = 10000;
// How long the first reading waits for another run's counter step to end.
inline constexpr int settings_read_wait_ms = 1000;

// read_settings between the counter steps of other runs (see count_run), waiting
// up to `wait_ms` for one to end; after that, the file is read all the same.
settings read_settings_in_turn(const std::string& path = settings_file_name,
                               int wait_ms = settings_read_wait_ms);

// The counter step of a run: with the lock on the folder that holds the settings file
// (after its links), taken in turn with other runs, reads the file as it is now and
// advances its counter (advance_run_counter), so that neither an edit made during
// the run nor another run's count is lost. Nothing (not counted, the file left as it
// is) when the lock is not had within `wait_ms`, or the file is missing by then.
run_count count_run(const std::string& path = settings_file_name,
                    int wait_ms = settings_lock_wait_ms);

// How long the counter step waits for the lock before the user is told that it waits.
inline constexpr int settings_lock_notice_ms = 1000;

struct counter_step {
  run_count count;            // as count_run answers
  bool lock_not_had = false;  // another program held the lock for the whole wait
};

// count_run, telling the user of a long wait: when the lock is not had within
// `notice_ms` (held by another program, not merely a folder that cannot be opened),
// `waiting` is called once and the wait goes on to `wait_ms` in all.
counter_step count_run_telling(const std::function<void()>& waiting,
                               const std::string& path = settings_file_name,
                               int notice_ms = settings_lock_notice_ms,
                               int wait_ms = settings_lock_wait_ms);

// The leading decimal number of a text: white space, a sign, digits; 0 without digits.
long long leading_number(std::string_view text);

// The tenth counted run.
bool is_jubilee(run_count count);

}  // namespace zubrika
