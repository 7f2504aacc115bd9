// The dialogue's console: the texts shown on standard output, the keys read from standard input.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zubrika {

// Texts are gathered and written out whenever the dialogue is about to wait for
// input, and at the end. Bytes pass unchanged both ways, through C's standard
// streams; a write that fails (nobody reads the output any more) is ignored.
class console {
 public:
  // Reads `in` and writes `out`, errors to `err`: stdin, stdout and stderr, or files
  // in the tests.
  console(std::FILE* in, std::FILE* out, std::FILE* err = stderr) : in_(in), out_(out), err_(err) {}
  // Shows what is left.
  ~console();
  console(const console&) = delete;
  console& operator=(const console&) = delete;

  // The text not shown yet: the screens append to it.
  std::string& text() { return text_; }

  // Writes the text gathered so far.
  void show();

  // Writes the text gathered so far, then `more` straight from where it stands
  // (a long text is not gathered first).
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

  std::FILE* in_;
  std::FILE* out_;
  std::FILE* err_;
  std::string text_;
  bool input_ended_ = false;
};

}  // namespace zubrika
