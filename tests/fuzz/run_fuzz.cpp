// Fuzz target: the whole run (run_zubrika) in a folder made from the input: the
// settings file, the log, the arguments and standard input. Its layout:
//
//   byte 0       bits: 1 a settings file, 2 the log named on the command line (else
//                the folder is searched), 4 the argument QRP, 8 a second log, older
//   2 bytes      n, little-endian; then n bytes: ZUBRIKA.INI
//   1 byte       n; then n bytes: more arguments, separated by NUL bytes
//   1 byte       n; then n bytes: standard input, every 'A' and 'a' made 'N', so
//                that the page is never handed to an opener
//   the rest     the log, LOG.ALL
//
// Whatever the input: the exit status is 0, 1 or 2; the console shows no control
// byte but the line feed; status 0 ends at the closing question with the page saved
// whole; status 1 ends with the prompt to end and saves no page; the settings file
// is the old one or a rewrite with CR LF line ends; no temporary file is left.
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "console_io.h"
#include "fuzz_support.h"
#include "zubrika.h"

namespace {

namespace fs = std::filesystem;
using namespace zubrika::fuzz;

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The input taken apart, front to back; a part cut short is as long as what is left.
class input_parts {
 public:
  input_parts(const std::uint8_t* data, std::size_t size)
      : text_(reinterpret_cast<const char*>(data), size) {}
  unsigned byte() { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : 0; }
  std::string bytes(std::size_t n) {
    std::string part = text_.substr(std::min(at_, text_.size()), n);
    at_ += part.size();
    return part;
  }
  std::string rest() { return bytes(text_.size()); }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

constexpr std::string_view answer_prompt = " Stlac A ak ano, inak stlac N\n ";
constexpr std::string_view prompt_to_end = " Pre ukoncenie programu stlac Enter\n ";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One folder for the session, emptied before each input: the run's working directory.
  static const scratch_folder folder("run");
  folder.empty();
  fs::current_path(folder.path);

  input_parts input(data, size);
  const unsigned flags = input.byte();
  const std::size_t settings_size = input.byte() | input.byte() << 8;
  const std::string settings = input.bytes(settings_size);
  std::string extra_arguments = input.bytes(input.byte());
  std::string standard_input = input.bytes(input.byte());
  const std::string log = input.rest();
  for (char& c : standard_input) {
    if (c == 'A' || c == 'a') c = 'N';
  }

  const fs::path settings_path = folder.path / "ZUBRIKA.INI";
  if (flags & 1) write_file(settings_path, settings);
  write_file(folder.path / "LOG.ALL", log);
  if (flags & 8) {
    write_file(folder.path / "OLD.ALL", log.substr(0, log.size() / 2));
    fs::last_write_time(folder.path / "OLD.ALL",
                        fs::last_write_time(folder.path / "LOG.ALL") - std::chrono::hours(1));
  }

  std::vector<std::string> arguments = {"zubrika"};
  if (flags & 2) arguments.push_back("LOG.ALL");
  if (flags & 4) arguments.push_back("QRP");
  if (!extra_arguments.empty()) {
    std::size_t from = 0;
    for (std::size_t nul; (nul = extra_arguments.find('\0', from)) != std::string::npos;
         from = nul + 1) {
      arguments.push_back(extra_arguments.substr(from, nul - from));
    }
    arguments.push_back(extra_arguments.substr(from));
  }
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);

  // Standard input from the input's bytes; the console text into memory.
  FILE* in = standard_input.empty() ? fopen("/dev/null", "rb")
                                    : fmemopen(standard_input.data(), standard_input.size(), "rb");
  char* shown_bytes = nullptr;
  std::size_t shown_size = 0;
  FILE* out = open_memstream(&shown_bytes, &shown_size);
  require(in != nullptr && out != nullptr, "the test's own streams");
  int status;
  {
    zubrika::console con(in, out);
    status = zubrika::run_zubrika(static_cast<int>(argv.size() - 1), argv.data(), con);
  }
  std::fclose(in);
  std::fclose(out);
  const std::string shown(shown_bytes, shown_size);
  std::free(shown_bytes);

  require(status == 0 || status == 1 || status == 2, "the exit status is 0, 1 or 2");
  for (char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    require(c == '\n' || (byte >= 0x20 && byte != 0x7F), "no control byte on the console");
  }

  const fs::path page_path = folder.path / "TAVU_hlas.htm";
  const bool banner = shown.rfind(" *****", 0) == 0;
  if (status == 0 && banner) {
    require(ends_with(shown, answer_prompt), "a finished run ends at the closing question");
    require(fs::exists(page_path), "a finished run saved the page");
    const std::string page = read_file(page_path);
    require(page.rfind("<!DOCTYPE html", 0) == 0, "the page begins whole");
    require(ends_with(page, "</form></body></html>"), "the page ends whole");
  } else if (status == 1) {
    require(ends_with(shown, prompt_to_end), "an early ending closes with the prompt to end");
    require(!fs::exists(page_path), "an early ending saves no page");
  }
  if (!banner || status != 0) require(!fs::exists(page_path), "a page only from a finished run");

  if (flags & 1) {
    const std::string after = read_file(settings_path);
    require(after == settings || ends_with(after, "\r\n"),
            "the settings file is the old one or a rewrite ending in CR LF");
  } else {
    require(!fs::exists(settings_path), "no settings file is created");
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path)) {
    require(entry.path().filename().string().find(".~zubrika-") == std::string::npos,
            "no temporary file is left");
  }
  return 0;
}
