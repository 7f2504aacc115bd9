#include "console_io.h"

#include "oslink/console.h"

namespace zubrika {

console::~console() { show(); }

void console::show() {
  show_too({});
  std::fflush(out_);
}

void console::show_too(std::string_view more) {
  // Like the standard streams the texts used to go through: a failed write is not
  // reported, and the run goes on.
  if (!text_.empty()) std::fwrite(text_.data(), 1, text_.size(), out_);
  text_.clear();
  if (!more.empty()) std::fwrite(more.data(), 1, more.size(), out_);
}

void console::show_bytes_unchanged() {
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
      return static_cast<char>(c);
    }
  }
  return 0;
}

}  // namespace zubrika
