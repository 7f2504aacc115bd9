#include "console_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "temp_dir.h"

namespace zubrika {
namespace {

// Standard input and output as files of a temporary folder, the input holding `input`.
struct console_files {
  explicit console_files(const std::string& input) {
    dir.write("stdin", input);
    in = std::fopen(dir.file("stdin").c_str(), "rb");
    out = std::fopen(dir.file("stdout").c_str(), "wb");
  }
  ~console_files() {
    std::fclose(in);
    std::fclose(out);
  }
  console_files(const console_files&) = delete;
  console_files& operator=(const console_files&) = delete;

  // What has reached the output file.
  std::string shown() const { return dir.read("stdout"); }

  temp_dir dir;
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
};

// The pause takes one line, whatever it holds; the answer is the first byte after it
// that is not white space.
TEST(Console, PauseThenAnswer) {
  const struct {
    const char* input;
    char answer;
  } rows[] = {
      {"\nA\n", 'A'},
      {"\na", 'a'},
      {"", 0},           // end of input at the pause
      {"\n", 0},         // ... and at the question
      {"x", 0},          // ... in the middle of the pause's line
      {"xa\nN\n", 'N'},  // the pause's line is never an answer
      {"A\nN\n", 'N'},
      {"\rA\nN\n", 'N'},  // a line feed alone ends the pause's line
      {"\r\nA\r\n", 'A'},
      {"\n \t\n\v\f\r Ano", 'A'},  // every kind of white space before the answer
      {"\n\xFF", '\xFF'},          // any byte answers, one beyond ASCII too
  };
  for (const auto& row : rows) {
    console_files files(row.input);
    console con(files.in, files.out);
    con.wait_for_enter();
    EXPECT_EQ(con.answer(), row.answer) << testing::PrintToString(std::string(row.input));
  }
}

// Input that arrives after its end has been seen is not read: the dialogue ends as
// it did when the input ended, as on a console where the end is typed.
TEST(Console, NothingIsReadAfterTheEnd) {
  console_files files("x");
  console con(files.in, files.out);
  con.wait_for_enter();
  std::FILE* more = std::fopen(files.dir.file("stdin").c_str(), "ab");
  ASSERT_NE(more, nullptr);
  std::fputs("\nA\n", more);
  std::fclose(more);
  EXPECT_EQ(con.answer(), 0);
}

// What was printed is on the output before each wait for input, and the rest at the end.
TEST(Console, TextIsShownBeforeEachWait) {
  console_files files("\nA\n");
  {
    console con(files.in, files.out);
    con.text() += "prompt\n ";
    EXPECT_EQ(files.shown(), "");
    con.wait_for_enter();
    EXPECT_EQ(files.shown(), "prompt\n ");
    con.text() += "question\r\n ";
    EXPECT_EQ(con.answer(), 'A');
    EXPECT_EQ(files.shown(), "prompt\n question\r\n ");
    con.text() += "last";
  }
  EXPECT_EQ(files.shown(), "prompt\n question\r\n last");
}

// A long text shown straight from where it stands keeps its place among the
// gathered ones, and reaches the output by the next wait at the latest.
TEST(Console, TextsShownStraightKeepTheirOrder) {
  console_files files("\n");
  console con(files.in, files.out);
  const std::string listing(100000, 'x');
  con.text() += "before ";
  con.show_too(listing);
  con.show_too("");
  con.text() += " after";
  con.wait_for_enter();
  EXPECT_EQ(files.shown(), "before " + listing + " after");
}

// An error reaches its own stream at once; the gathered text is neither shown with
// it nor lost.
TEST(Console, ErrorsGoToTheirOwnStream) {
  console_files files("");
  std::FILE* err = std::fopen(files.dir.file("stderr").c_str(), "wb");
  ASSERT_NE(err, nullptr);
  {
    console con(files.in, files.out, err);
    con.text() += "gathered";
    con.show_error("zubrika: error\n");
    EXPECT_EQ(files.dir.read("stderr"), "zubrika: error\n");
    EXPECT_EQ(files.shown(), "");
  }
  EXPECT_EQ(files.shown(), "gathered");
  std::fclose(err);
}

}  // namespace
}  // namespace zubrika
