// The dialogue's console: the texts shown on standard output, the keys read from standard input.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zubrika {

// Standard output could not be written (a full disk, an I/O error, a pipe that nobody
// reads any more): thrown by the console, so that the run ends at once and leaves its
// files as they are at that moment.
struct output_not_written {
  bool reader_gone;  // the reader of a pipe closed it: as command-line tools, say nothing
};

// Texts are gathered and written out whenever the dialogue is about to wait for
// input, and at the end. Bytes pass unchanged both ways, through C's standard
// streams. A write to standard output that fails throws output_not_written, and
// from then on nothing more is written there; one to the error stream is let go
// (there is nowhere left to say it).
class console {
 public:
  // Reads `in` and writes `out`, errors to `err`: stdin, stdout and stderr, or files
  // in the tests.
  console(std::FILE* in, std::FILE* out, std::FILE* err = stderr) : in_(in), out_(out), err_(err) {}
  // Shows what is left, unless a write has failed; a failure here is let go (the
  // run has ended: the last text is shown by show() before).
  ~console();
  console(const console&) = delete;
  console& operator=(const console&) = delete;

  // The text not shown yet: the screens append to it.
  std::string& text() { return text_; }

  // Writes the text gathered so far and flushes it: output_not_written when that
  // fails.
  void show();

  // Writes the text gathered so far, then `more` straight from where it stands
  // (a long text is not gathered first); output_not_written when a write fails.
  void show_too(std::string_view more);

  // From now on, what is shown keeps its bytes on every platform: no line feed
  // becomes CR LF (for a text that sets its own line ends).
  void show_bytes_unchanged();

  // Writes `message` to the error stream at once; the gathered text stays.
  void show_error(std::string_view message);

  // Shows the text, then waits for Enter: takes every byte up to and including the
  // next line feed, so that nothing typed before Enter is left to answer a later
  // question. End of input ends the wait too.
  void wait_for_enter();

  // Shows the text, then takes the first byte that is not white space (blank, tab,
  // LF, VT, FF, CR); 0 at end of input.
  char answer();

 private:
  // The next byte of input, or EOF; once input has ended nothing more is read.
  int next_byte();

  // Writes `bytes` to standard output: output_not_written when that fails.
  void write_out(std::string_view bytes);

  // Marks the output as failed and throws output_not_written.
  [[noreturn]] void output_failed();

  std::FILE* in_;
  std::FILE* out_;
  std::FILE* err_;
  std::string text_;
  bool input_ended_ = false;
  bool output_failed_ = false;
};

}  // namespace zubrika
