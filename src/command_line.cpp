#include "command_line.h"

#include <cassert>
#include <string_view>

namespace zubrika {

namespace {

bool occurs_up_to(std::string_view text, std::string_view word, std::size_t last_start) {
  std::size_t at = text.find(word);
  return at != std::string_view::npos && at <= last_start;
}

// The folder scan accepts the same two spellings.
bool names_log(std::string_view argument) {
  return argument.find(".ALL") != std::string_view::npos ||
         argument.find(".all") != std::string_view::npos;
}

bool names_power_class(std::string_view argument) {
  return occurs_up_to(argument, "QRP", 29) || occurs_up_to(argument, "QRO", 29);
}

constexpr std::string_view details_option = "--details";
constexpr std::string_view overview_option = "--overview";
constexpr std::string_view csv_option = "--csv";

bool is_mode_option(std::string_view argument) {
  return argument == details_option || argument == overview_option || argument == csv_option;
}

// What an argument may mean; one that means none of these is refused.
constexpr bool (*argument_meanings[])(std::string_view) = {names_log, names_power_class,
                                                           is_mode_option};

bool holds_argument(int argc, const char* const* argv, std::string_view wanted) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == wanted) return true;
  }
  return false;
}

bool means_something(std::string_view argument) {
  for (bool (*means)(std::string_view) : argument_meanings) {
    if (means(argument)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string_view> refused_argument(int argc, const char* const* argv) {
  const bool overview_asked = holds_argument(argc, argv, overview_option);
  bool details_seen = false;
  bool overview_seen = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool refused = !means_something(argument) ||
                         (argument == csv_option && !overview_asked) ||
                         (argument == details_option && overview_seen) ||
                         (argument == overview_option && details_seen);
    if (refused) return argument;
    details_seen = details_seen || argument == details_option;
    overview_seen = overview_seen || argument == overview_option;
  }
  return std::nullopt;
}

mode_request requested_mode(int argc, const char* const* argv) {
  assert(!refused_argument(argc, argv));
  mode_request request;
  if (holds_argument(argc, argv, details_option)) request.mode = read_only_mode::details;
  if (holds_argument(argc, argv, overview_option)) request.mode = read_only_mode::overview;
  request.csv = holds_argument(argc, argv, csv_option);
  return request;
}

std::vector<std::string> named_logs(int argc, const char* const* argv) {
  std::vector<std::string> logs;
  for (int i = 1; i < argc; ++i) {
    if (names_log(argv[i])) logs.emplace_back(argv[i]);
  }
  return logs;
}

void apply_command_line(int argc, const char* const* argv, run_state& state) {
  for (int i = 0; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (names_log(argument)) {
      state.log_path = std::string(argument);
      state.scan_mode = false;
    }
    if (occurs_up_to(argument, "QRP", 29)) state.is_qrp = true;
    if (occurs_up_to(argument, "QRO", 29)) state.is_qrp = false;
  }
}

info_request requested_info(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h" || argument == "/?") return info_request::usage;
    if (argument == "--version") return info_request::version;
  }
  return info_request::none;
}

}  // namespace zubrika
