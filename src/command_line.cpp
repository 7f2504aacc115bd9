#include "command_line.h"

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

// What an argument may mean; one that means none of these is refused.
constexpr bool (*argument_meanings[])(std::string_view) = {names_log, names_power_class};

bool means_something(std::string_view argument) {
  for (bool (*means)(std::string_view) : argument_meanings) {
    if (means(argument)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string_view> meaningless_argument(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (!means_something(argv[i])) return std::string_view(argv[i]);
  }
  return std::nullopt;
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
