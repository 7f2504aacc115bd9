#include "command_line.h"

#include <string_view>

namespace zubrika {

namespace {

bool occurs_up_to(std::string_view text, std::string_view word, std::size_t last_start) {
  std::size_t at = text.find(word);
  return at != std::string_view::npos && at <= last_start;
}

}  // namespace

void apply_command_line(int argc, const char* const* argv, run_state& state) {
  for (int i = 0; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.find(".ALL") != std::string_view::npos) {
      state.log_path = std::string(argument);
      state.scan_mode = false;
    }
    if (occurs_up_to(argument, "QRP", 29)) state.is_qrp = true;
    if (occurs_up_to(argument, "QRO", 29)) state.is_qrp = false;
  }
}

}  // namespace zubrika
