/*
 * Gathers the dialogue's text in one buffer and writes it out before waiting for input, so a
 * question is visible when its answer is awaited. The first failed write sets a flag that bars
 * later output, the destructor's included, and surfaces as an exception.
 */
#include "console_io.h"

#include <cerrno>

#include "oslink/console.h"

namespace zubrika {

console::~console() {
  if (output_failed_) return;
  std::fwrite(text_.data(), 1, text_.size(), out_);
  std::fflush(out_);
}

void console::output_failed() {
  // errno still holds the failed write's reason: nothing ran since.
  const bool reader_gone = errno == EPIPE;
  output_failed_ = true;
  text_.clear();
  throw output_not_written{reader_gone};
}

void console::write_out(std::string_view bytes) {
  if (bytes.empty()) return;
  if (output_failed_) output_failed();
  // An EPIPE left by an earlier call must not pass for a closed pipe here.
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) output_failed();
}

void console::show() {
  show_too({});
  errno = 0;
  if (output_failed_ || std::fflush(out_) != 0) output_failed();
}

void console::show_too(std::string_view more) {
  write_out(text_);
  text_.clear();
  write_out(more);
}

void console::show_bytes_unchanged() {
  // Text gathered so far goes out first, still under the old line-end handling.
  show();
  oslink::write_bytes_unchanged(out_);
}

void console::show_error(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), err_);
  std::fflush(err_);
}

int console::next_byte() {
  if (input_ended_) return EOF;
  int c = std::getc(in_);
  input_ended_ = c == EOF;
  return c;
}

void console::wait_for_enter() {
  show();
  for (int c = next_byte(); c != EOF && c != '\n'; c = next_byte()) {
  }
}

char console::answer() {
  show();
  for (int c = next_byte(); c != EOF; c = next_byte()) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') {
      // The rest of the line stays unread: after "y" and Enter, the line feed waits for the next
      // read.
      return static_cast<char>(c);
    }
  }
  return 0;
}

}  // namespace zubrika
