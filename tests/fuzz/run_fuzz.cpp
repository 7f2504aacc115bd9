// Fuzz target: the whole run (run_zubrika) in a folder made from the input: the
// settings file, the log, the mode, the arguments and standard input. Its layout:
//
//   byte 0       bits: 1 a settings file, 2 the log named on the command line (else
//                the folder is searched), 4 the argument QRP, 8 a second log, older;
//                bits 16 and 32 the mode, first on the command line: 0 the dialogue,
//                1 --details, 2 --overview, 3 --overview --csv
//   2 bytes      n, little-endian; then n bytes: ZUBRIKA.INI
//   1 byte       n; then n bytes: more arguments, separated by NUL bytes
//   1 byte       n; then n bytes: standard input, every 'A' and 'a' made 'N', so
//                that the page is never handed to an opener
//   the rest     the log, LOG.ALL
//
// Whatever the input: the exit status is 0, 1 or 2; the console shows no control
// byte but the line feed (and under --csv the CR of each CR LF); no temporary file
// is left. The dialogue: status 0 ends at the closing question with the page saved
// whole; status 1 ends with the prompt to end and saves no page; the settings file
// is the old one or a rewrite with CR LF line ends. A read-only mode (the mode the
// command line asks for, as the program reads it): no page, the settings file
// unchanged, no prompt; the figures of a log it evaluated (the tally lines of
// --details, each CSV row of --overview --csv) are those that the dialogue's summary
// shows for the same log in the same folder with the same power class.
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
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "console_io.h"
#include "fuzz_support.h"
#include "run_modes.h"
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

// What a run showed: its exit status, standard output and standard error.
struct run_output {
  int status;
  std::string shown;
  std::string errors;
};

// Runs the program in the working folder with `arguments` (the program's name
// first) and `standard_input`.
run_output run_program(const std::vector<std::string>& arguments,
                       const std::string& standard_input) {
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  FILE* in = standard_input.empty()
                 ? fopen("/dev/null", "rb")
                 : fmemopen(const_cast<char*>(standard_input.data()), standard_input.size(), "rb");
  char* shown_bytes = nullptr;
  std::size_t shown_size = 0;
  char* error_bytes = nullptr;
  std::size_t error_size = 0;
  FILE* out = open_memstream(&shown_bytes, &shown_size);
  FILE* err = open_memstream(&error_bytes, &error_size);
  require(in != nullptr && out != nullptr && err != nullptr, "the test's own streams");
  run_output result;
  {
    zubrika::console con(in, out, err);
    result.status = zubrika::run_zubrika(static_cast<int>(argv.size() - 1), argv.data(), con);
  }
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  result.shown.assign(shown_bytes, shown_size);
  result.errors.assign(error_bytes, error_size);
  std::free(shown_bytes);
  std::free(error_bytes);
  return result;
}

// The rest of the last line of `text` that begins with `label` (after a line feed,
// or at the start); nothing when no line does.
std::optional<std::string> line_after(const std::string& text, std::string_view label) {
  std::size_t at = std::string::npos;
  for (std::size_t from = 0; (from = text.find(label, from)) != std::string::npos; ++from) {
    if (from == 0 || text[from - 1] == '\n') at = from;
  }
  if (at == std::string::npos) return std::nullopt;
  const std::size_t begin = at + label.size();
  return text.substr(begin, text.find('\n', begin) - begin);
}

// The text up to the first blank.
std::string first_word(const std::string& text) { return text.substr(0, text.find(' ')); }

// What the dialogue's summary and a read-only mode both show of a log's result.
struct figures {
  std::string qso;     // "CW/SSB"; empty where the mode does not show it
  std::string points;  // "CW/SSB"
  std::string bonus;
  std::string multipliers;
  std::string category;
  std::string result;
};

std::string must(const std::optional<std::string>& text, const char* what) {
  require(text.has_value(), what);
  return *text;
}

// The figures of the dialogue's summary in `shown`.
figures dialogue_figures(const std::string& shown) {
  const char* what = "the dialogue shows the summary of a log a mode evaluated";
  figures f;
  f.qso = must(line_after(shown, " Pocet QSO CW/SSB: "), what);
  f.points = must(line_after(shown, " Pocet bodov CW/SSB: "), what);
  f.bonus = must(line_after(shown, " Pocet pridavnych bodov: "), what);
  f.multipliers = must(line_after(shown, " Pocet nasobicov: "), what);
  f.category = must(line_after(shown, " Kategoria: "), what);
  f.result = must(line_after(shown, " Vysledok: "), what);
  return f;
}

// The figures of --details' tally lines in `shown` (they give no QSO count).
figures details_figures(const std::string& shown) {
  const char* what = "--details that evaluated its log shows the tally lines";
  figures f;
  f.points = must(line_after(shown, " Body CW/SSB: "), what);
  f.bonus = first_word(must(line_after(shown, " Pridavne body: "), what));
  f.multipliers = first_word(must(line_after(shown, " Nasobice: "), what));
  f.category = must(line_after(shown, " Kategoria: "), what);
  const std::string formula = must(line_after(shown, " Vysledok: "), what);
  const std::size_t equals = formula.rfind("= ");
  require(equals != std::string::npos, "the result's formula ends in = and the result");
  f.result = formula.substr(equals + 2);
  return f;
}

// The fields of one CSV row (quoted fields with their "" made ").
std::vector<std::string> csv_fields(const std::string& row) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

bool equal_figures(const figures& a, const figures& b, bool with_qso) {
  return (!with_qso || a.qso == b.qso) && a.points == b.points && a.bonus == b.bonus &&
         a.multipliers == b.multipliers && a.category == b.category && a.result == b.result;
}

// The dialogue's figures for `log` in a copy of `folder` (so that its page and counter
// leave the folder as the mode left it), with the power class `power` ("QRP" or "QRO").
figures figures_of_dialogue(const fs::path& folder, const scratch_folder& copy,
                            const std::string& log, const std::string& power) {
  copy.empty();
  // libFuzzer's timer signal can interrupt the copy's system calls: tried again.
  std::error_code error;
  do {
    error.clear();
    fs::copy(folder, copy.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             error);
  } while (error == std::errc::interrupted);
  require(!error, "the test's own copy of the folder");
  fs::current_path(copy.path);
  // Enter for the pause after the log's line, then N for the closing question.
  const run_output dialogue = run_program({"zubrika", log, power}, "\nN\n");
  fs::current_path(folder);
  return dialogue_figures(dialogue.shown);
}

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
  static const char* const mode_options[][2] = {
      {nullptr, nullptr}, {"--details", nullptr}, {"--overview", nullptr}, {"--overview", "--csv"}};
  for (const char* option : mode_options[(flags >> 4) & 3]) {
    if (option != nullptr) arguments.push_back(option);
  }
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
  // The mode as the program reads the command line.
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const zubrika::command_line line =
      zubrika::parse_command_line(static_cast<int>(argv.size()), argv.data());
  const bool asks_mode = line.info == zubrika::info_request::none && !line.refused;
  const bool read_only = asks_mode && !zubrika::entry_of(line.mode).writes_files;
  const bool csv = read_only && line.form == zubrika::output_form::csv_rows;

  const run_output run = run_program(arguments, standard_input);
  const int status = run.status;
  const std::string& shown = run.shown;

  require(status == 0 || status == 1 || status == 2, "the exit status is 0, 1 or 2");
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    const bool line_end = shown[i] == '\n' ||
                          (csv && shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n');
    require(line_end || (byte >= 0x20 && byte != 0x7F), "no control byte on the console");
  }
  if (line.refused && line.info == zubrika::info_request::none) {
    require(status == 2, "an argument that means nothing ends with status 2");
  }

  const fs::path page_path = folder.path / "TAVU_hlas.htm";
  if (read_only) {
    require(!fs::exists(page_path), "a read-only mode writes no page");
    require(!ends_with(shown, prompt_to_end) && !ends_with(shown, answer_prompt),
            "a read-only mode ends without a prompt");
    if (flags & 1) {
      require(read_file(settings_path) == settings, "a read-only mode keeps the settings file");
    }
  } else {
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
    }
  }
  if (!(flags & 1)) require(!fs::exists(settings_path), "no settings file is created");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path)) {
    require(entry.path().filename().string().find(".~zubrika-") == std::string::npos,
            "no temporary file is left");
  }

  // The figures of a log a read-only mode evaluated are the dialogue's for that log.
  static const scratch_folder dialogue_folder("run-dialogue");
  if (read_only && line.mode == zubrika::run_mode::details && status == 0) {
    // The log's line: named, or the folder's newest.
    std::optional<std::string> heading = line_after(shown, " Subor: ");
    std::string_view power_label = "  Power: ";
    if (!heading) {
      heading = line_after(shown, " Subor s poslednym pretekom: ");
      power_label = "       Power: ";
    }
    require(heading.has_value(), "--details names its log");
    const std::size_t power_at = heading->rfind(power_label);
    require(power_at != std::string::npos, "--details gives the power class");
    const std::string log_name = heading->substr(0, power_at);
    if (log_name == "LOG.ALL" || log_name == "OLD.ALL") {
      const figures details = details_figures(shown);
      const figures dialogue = figures_of_dialogue(folder.path, dialogue_folder, log_name,
                                                   heading->substr(power_at + power_label.size()));
      require(equal_figures(details, dialogue, false),
              "--details' tally lines are the dialogue's figures");
    }
  }
  if (csv) {
    std::size_t from = 0;
    bool header = true;
    for (std::size_t end; (end = shown.find("\r\n", from)) != std::string::npos; from = end + 2) {
      const std::string row = shown.substr(from, end - from);
      if (header) {
        require(row.rfind("file,stage,call,power,", 0) == 0, "the CSV begins with its header");
        header = false;
        continue;
      }
      const std::vector<std::string> fields = csv_fields(row);
      require(fields.size() == 13, "a CSV row has 13 fields");
      const bool in_folder = fields[0] == "LOG.ALL" || fields[0] == "OLD.ALL";
      if (!in_folder || !fields[12].empty()) continue;
      figures row_figures;
      row_figures.qso = fields[5] + "/" + fields[6];
      row_figures.points = fields[7] + "/" + fields[8];
      row_figures.bonus = fields[9];
      row_figures.multipliers = fields[10];
      row_figures.category = fields[4];
      row_figures.result = fields[11];
      const figures dialogue =
          figures_of_dialogue(folder.path, dialogue_folder, fields[0], fields[3]);
      require(equal_figures(row_figures, dialogue, true), "a CSV row is the dialogue's figures");
    }
    require(from == shown.size(), "standard output under --csv holds whole rows only");
  }
  return 0;
}
