// Standard output that cannot be written: the console throws, the run ends at once.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "console_io.h"
#include "screens.h"
#include "temp_dir.h"
#include "zubrika.h"

#ifndef _WIN32
#include <unistd.h>

#include "oslink/console.h"
#endif

namespace zubrika {
namespace {

namespace fs = std::filesystem;

// A stream opened for reading only: every write to it fails, as on a full disk.
struct refusing_output {
  refusing_output() {
    dir.write("stdout", "");
    out = std::fopen(dir.file("stdout").c_str(), "rb");
    err = std::fopen(dir.file("stderr").c_str(), "wb");
    in = std::fopen(dir.file("stdout").c_str(), "rb");
  }
  ~refusing_output() {
    std::fclose(out);
    std::fclose(err);
    std::fclose(in);
  }
  refusing_output(const refusing_output&) = delete;
  refusing_output& operator=(const refusing_output&) = delete;

  std::string said() {
    std::fflush(err);
    return dir.read("stderr");
  }

  temp_dir dir;
  std::FILE* out = nullptr;
  std::FILE* err = nullptr;
  std::FILE* in = nullptr;
};

// Each way of writing standard output reports the failure, and once it has failed
// nothing is written any more (the console's end lets it go).
TEST(OutputNotWritten, EveryWriteReportsTheFailure) {
  for (int way = 0; way < 4; ++way) {
    refusing_output files;
    console con(files.in, files.out, files.err);
    con.text() = "gathered";
    try {
      switch (way) {
        case 0:
          con.show();
          break;
        case 1:
          con.show_too("more");
          break;
        case 2:
          con.wait_for_enter();
          break;
        default:
          con.answer();
          break;
      }
      ADD_FAILURE() << "no failure reported, way " << way;
    } catch (const output_not_written& failure) {
      EXPECT_FALSE(failure.reader_gone) << way;
    }
    EXPECT_THROW(con.show(), output_not_written) << way;
    EXPECT_EQ(files.said(), "") << way;  // the run says it, not the console
  }
}

// --help and --version on a full disk: status 1 and the message on standard error.
TEST(OutputNotWritten, InfoTextsEndWithStatus1) {
  for (const char* request : {"--help", "--version", "-h", "/?"}) {
    refusing_output files;
    const char* argv[] = {"zubrika", request, nullptr};
    int status;
    {
      console con(files.in, files.out, files.err);
      status = run_zubrika(2, argv, con);
    }
    EXPECT_EQ(status, 1) << request;
    EXPECT_EQ(files.said(), output_not_written_message) << request;
  }
}

#ifndef _WIN32

// A pipe whose reader has gone: the failure says so, and the run says nothing.
TEST(OutputNotWritten, ClosedPipeIsTheReaderGone) {
  oslink::keep_running_on_write_failures();
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  std::FILE* out = fdopen(ends[1], "wb");
  ASSERT_NE(out, nullptr);
  refusing_output files;
  {
    console con(files.in, out, files.err);
    const char* argv[] = {"zubrika", "--version", nullptr};
    EXPECT_EQ(run_zubrika(2, argv, con), 1);
  }
  std::fclose(out);
  EXPECT_EQ(files.said(), "");
}

#endif  // _WIN32

#ifdef __GLIBC__

// Standard output that fails from the moment the closing question has been shown,
// with `error`: what reached it before is kept.
struct failing_after_question {
  std::string shown;
  int error;
};

ssize_t write_until_question(void* cookie, const char* bytes, size_t size) {
  auto& out = *static_cast<failing_after_question*>(cookie);
  if (out.shown.find("Stlac A ak ano, inak stlac N\n ") != std::string::npos) {
    errno = out.error;
    return -1;
  }
  out.shown.append(bytes, size);
  return static_cast<ssize_t>(size);
}

// After the closing answer the report is saved: the run still ends with status 0 when
// the page cannot be opened and the line saying so cannot be written; the message is
// said all the same, except to a reader that went away.
TEST(OutputNotWritten, AfterTheClosingAnswerTheStatusStays0) {
  const struct {
    int error;
    std::string_view said;
  } rows[] = {
      {ENOSPC, output_not_written_message},
      {EIO, output_not_written_message},
      {EPIPE, ""},
  };
  for (const auto& row : rows) {
    temp_dir dir;
    fs::copy_file(fs::path(ZUBRIKA_TEST_DATA) / ".." / "examples" / "OM3ABC.ALL",
                  dir.path() / "OM3ABC.ALL");
    fs::create_directory(dir.path() / "no_programs");
    dir.write("stdin", "\nA\n\n");
    // No page opener on PATH: the page cannot be opened, and a line says so.
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.path() / "no_programs").c_str(), 1);
    failing_after_question shown{"", row.error};
    cookie_io_functions_t functions{};
    functions.write = write_until_question;
    std::FILE* out = fopencookie(&shown, "w", functions);
    std::FILE* in = std::fopen(dir.file("stdin").c_str(), "rb");
    std::FILE* err = std::fopen(dir.file("stderr").c_str(), "wb");
    ASSERT_TRUE(out != nullptr && in != nullptr && err != nullptr);
    int status;
    {
      working_directory here(dir.path());
      console con(in, out, err);
      const char* argv[] = {"zubrika", nullptr};
      status = run_zubrika(1, argv, con);
    }
    setenv("PATH", old_path.c_str(), 1);
    std::fclose(in);
    std::fclose(err);
    std::fclose(out);
    EXPECT_EQ(status, 0) << row.error;
    EXPECT_EQ(dir.read("stderr"), row.said) << row.error;
    EXPECT_TRUE(fs::exists(dir.path() / "TAVU_hlas.htm")) << row.error;
    EXPECT_NE(shown.shown.find("Stlac A ak ano"), std::string::npos) << row.error;
  }
}

#endif  // __GLIBC__

}  // namespace
}  // namespace zubrika
