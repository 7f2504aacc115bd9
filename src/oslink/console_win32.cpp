/*
 * Converts text for a Windows console from the ANSI code page to the console's output page, by way
 * of UTF-16. ASCII text and redirected output skip the conversion.
 */
#include "console.h"

#include <fcntl.h>
#include <io.h>

#include <climits>

#include "windows_api.h"

namespace oslink {

namespace {

bool is_ascii(std::string_view text) {
  for (char c : text) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass as ASCII without the
    // cast.
    if (static_cast<unsigned char>(c) > 0x7F) return false;
  }
  return true;
}

// Standard output is a console window, not a pipe or a file.
bool output_is_console() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return false;
  DWORD mode;
  // The NUL device is a character device too, but has no console mode.
  return GetFileType(out) == FILE_TYPE_CHAR && GetConsoleMode(out, &mode) != 0;
}

}  // namespace

std::string convert_code_page(std::string_view text, unsigned from, unsigned to) {
  // The API takes lengths as int and fails on a length of 0.
  if (text.empty() || text.size() > INT_MAX / 4) return std::string(text);
  const int size = static_cast<int>(text.size());
  // Each conversion runs twice: first without a buffer to get the size, then to fill it. With the
  // length given, no terminating null is counted.
  int wide_size = MultiByteToWideChar(from, 0, text.data(), size, nullptr, 0);
  if (wide_size <= 0) return std::string(text);
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  MultiByteToWideChar(from, 0, text.data(), size, wide.data(), wide_size);
  int out_size = WideCharToMultiByte(to, 0, wide.data(), wide_size, nullptr, 0, nullptr, nullptr);
  if (out_size <= 0) return std::string(text);
  std::string out(static_cast<std::size_t>(out_size), '\0');
  WideCharToMultiByte(to, 0, wide.data(), wide_size, out.data(), out_size, nullptr, nullptr);
  return out;
}

std::string console_text_for(std::string_view text, bool output_is_console, unsigned ansi_page,
                             unsigned console_page) {
  if (!output_is_console || is_ascii(text)) return std::string(text);
  return convert_code_page(text, ansi_page, console_page);
}

std::string console_text(std::string_view text) {
  if (is_ascii(text)) return std::string(text);
  const bool console = output_is_console();
  // The 0 is never used as a page: without a console the text returns unchanged.
  return console_text_for(text, console, GetACP(), console ? GetConsoleOutputCP() : 0);
}

bool texts_are_utf8() { return false; }

void write_bytes_unchanged(std::FILE* stream) {
  // Flushed first, so that text already buffered is still written in the old mode.
  std::fflush(stream);
  _setmode(_fileno(stream), _O_BINARY);
}

// A refused write ends no process on Windows: the failed call reports it.
void keep_running_on_write_failures() {}

}  // namespace oslink
