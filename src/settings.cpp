#include "settings.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <new>

#include "file_lines.h"
#include "memory_reserve.h"
#include "oslink/files.h"
#include "oslink/lock.h"
#include "replace_file.h"

namespace zubrika {

namespace {

constexpr std::string_view server_label = "server:";  // in any letter case
constexpr std::string_view power_label = "power";     // before a colon, in any letter case
constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string_view();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

char lower_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text after a server line's colon, or nothing for a line that is no server line.
std::optional<std::string_view> server_line_rest(std::string_view line) {
  std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line.size() - start < server_label.size()) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < server_label.size(); ++i) {
    if (lower_case(line[start + i]) != server_label[i]) return std::nullopt;
  }
  return line.substr(start + server_label.size());
}

bool same_but_for_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_case(a[i]) != lower_case(b[i])) return false;
  }
  return true;
}

// "QRP" in any letter case occurs in the text.
bool holds_qrp(std::string_view text) {
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    if (same_but_for_case(text.substr(i, 3), "QRP")) return true;
  }
  return false;
}

bool is_utf16(std::string_view text) {
  return text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF";
}

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool is_server_line(std::string_view line) { return server_line_rest(line).has_value(); }

bool is_power_line(std::string_view line) {
  const std::size_t colon = line.find(':');
  return colon != std::string_view::npos &&
         same_but_for_case(trimmed(line.substr(0, colon)), power_label);
}

settings parse_settings(std::string_view text) {
  settings s;
  if (is_utf16(text)) {
    s.utf16 = true;
    return s;
  }
  std::vector<std::string_view> lines = file_lines(text);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k < s.lines.size()) {
      s.lines[k] = std::string(lines[k]);
    } else {
      s.later_lines.emplace_back(lines[k]);
    }
  }
  // Line 1 as its tests see it; the rewrite keeps the mark.
  if (!lines.empty() && lines[0].substr(0, utf8_byte_order_mark.size()) == utf8_byte_order_mark) {
    lines[0].remove_prefix(utf8_byte_order_mark.size());
  }

  std::string_view power_line = lines.empty() ? std::string_view() : lines[0];
  std::size_t qrp = power_line.find(":QRP");
  const bool server_first = is_server_line(power_line);
  s.is_qrp = !server_first && qrp != std::string_view::npos && qrp <= 19;
  s.qrp_without_mark = !server_first && !s.is_qrp && holds_qrp(power_line);
  s.power_line_second = lines.size() > 1 && is_power_line(lines[1]);
  for (std::string_view line : lines) {
    std::optional<std::string_view> rest = server_line_rest(line);
    if (rest && !trimmed(*rest).empty()) {
      s.server = std::string(trimmed(*rest));
      break;
    }
  }
  return s;
}

std::optional<std::string> misnamed_settings_file(const std::vector<std::string>& entries,
                                                  const std::string& folder) {
  assert(!folder.empty());
  constexpr std::string_view notepad_name = "ZUBRIKA.INI.txt";
  auto is_regular = [&](const std::string& name) {
    return oslink::is_regular_file(folder + "/" + name);
  };
  bool notepad_file = false;
  std::optional<std::string> other_case;
  for (const std::string& name : entries) {
    if (name == settings_file_name) return std::nullopt;
    if (name == notepad_name) {
      notepad_file = is_regular(name);
    } else if (!other_case && same_but_for_case(name, settings_file_name) && is_regular(name)) {
      other_case = name;
    }
  }
  if (notepad_file) return std::string(notepad_name);
  return other_case;
}

settings read_settings(const std::string& path) {
  oslink::link_end end = oslink::follow_trusted_links(path);
  if (end.foreign) {
    settings refused;
    refused.foreign_link = true;
    return refused;
  }
  if (!end.path) return settings{};
  settings refused;
  large_bytes bytes;
  std::size_t size = 0;
  {
    // Read without following a link at the name itself (it was examined just now),
    // and closed before the text is looked at.
    oslink::file_reader file(*end.path, oslink::final_link::refuse);
    switch (file.failure()) {
      case oslink::open_failure::none:
        break;
      case oslink::open_failure::missing:
        return settings{};
      case oslink::open_failure::no_memory:
        // A settings file that exists is not taken for a missing one for want of memory.
        memory_ran_out();
      case oslink::open_failure::not_readable:
        refused.unreadable = true;
        return refused;
    }
    if (file.planted()) {
      refused.planted = true;
      return refused;
    }
    if (!read_whole_file(file, bytes, size)) {
      refused.unreadable = true;
      return refused;
    }
  }
  return parse_settings(std::string_view(bytes.get(), size));
}

bool settings_not_read(const settings& s) {
  return s.utf16 || s.foreign_link || s.planted || s.unreadable;
}

long long leading_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000000LL; ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

run_count advance_counter_line(std::string& counter_line) {
  if (is_server_line(counter_line) || is_power_line(counter_line)) return std::nullopt;
  std::size_t colon = counter_line.find(':');
  if (colon == std::string::npos || colon > 19) return std::nullopt;
  std::string_view field = std::string_view(counter_line).substr(colon + 1, 3);
  // The field holds at most three characters: the new count runs from -98 to 1000.
  const long long count = leading_number(field) + 1;
  counter_line.replace(colon + 1, field.size(), std::to_string(count));
  if (count == 999) return std::nullopt;
  return count;
}

std::string settings_file_text(const settings& s) {
  std::string text = s.lines[0] + "\r\n" + s.lines[1] + "\r\n";
  for (const std::string& line : s.later_lines) text += line + "\r\n";
  return text;
}

run_count advance_run_counter(settings& s, const std::string& path) {
  const run_count count = advance_counter_line(s.lines[1]);
  // A file that may not be written, or whose attributes cannot be kept, stays as it
  // is, without a word; so does one reached through another user's link.
  if (count && !settings_not_read(s)) replace_file(path, settings_file_text(s));
  return count;
}

namespace {

// The folder whose lock the runs take in turn: the one that holds the settings file,
// at the end of its links.
std::optional<std::string> lock_folder(const std::string& path) {
  std::optional<std::string> target = oslink::link_target(path);
  if (!target) return std::nullopt;
  return oslink::path_beside(*target, ".");
}

}  // namespace

settings read_settings_in_turn(const std::string& path, int wait_ms) {
  // Windows renames nothing over a file that is open, even for reading: a read at the
  // moment another run replaces the file would cost that run its count. So the read
  // waits for such a step to end, briefly: a run is never kept from starting.
  std::optional<std::string> folder = lock_folder(path);
  if (!folder) return read_settings(path);
  oslink::folder_lock lock(*folder, wait_ms);
  return read_settings(path);
}

run_count count_run(const std::string& path, int wait_ms) {
  return count_run_telling(nullptr, path, wait_ms, wait_ms).count;
}

counter_step count_run_telling(const std::function<void()>& waiting, const std::string& path,
                               int notice_ms, int wait_ms) {
  assert(notice_ms >= 0 && wait_ms >= 0);
  std::optional<std::string> folder = lock_folder(path);
  if (!folder) return {};
  // The wait in two parts, the user told in between: the lock offers no call back.
  std::optional<oslink::folder_lock> lock;
  lock.emplace(*folder, std::min(notice_ms, wait_ms));
  if (!lock->held() && lock->busy() && notice_ms < wait_ms) {
    if (waiting) waiting();
    lock.reset();
    lock.emplace(*folder, wait_ms - notice_ms);
  }
  if (!lock->held()) return {std::nullopt, lock->busy()};
  // Read by the same rules as at the start: a file that they refuse (another user's,
  // unreadable) is neither counted nor rewritten.
  settings now = read_settings(path);
  return {advance_run_counter(now, path), false};
}

bool is_jubilee(run_count count) { return count == 10; }

}  // namespace zubrika
