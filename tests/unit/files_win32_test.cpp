// What the Windows build does with the files it reads and replaces.
#include <gtest/gtest.h>

#include <string>

#include "oslink/files.h"
#include "oslink/windows_api.h"
#include "replace_file.h"
#include "temp_dir.h"

namespace zubrika {
namespace {

DWORD attributes_of(const std::string& path) { return GetFileAttributesA(path.c_str()); }

// The replaced file keeps the attributes the user gave it; the new file takes the
// old one's place through the system's own replacing call.
TEST(FilesWin32, AttributesKept) {
  const DWORD kept[] = {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
                        FILE_ATTRIBUTE_ARCHIVE};
  for (DWORD attributes : kept) {
    temp_dir dir;
    dir.write("TAVU_hlas.htm", "old page");
    const std::string page = dir.file("TAVU_hlas.htm");
    ASSERT_TRUE(SetFileAttributesA(page.c_str(), attributes));
    EXPECT_EQ(replace_file(page, "new page"), replace_result::replaced);
    EXPECT_EQ(dir.read("TAVU_hlas.htm"), "new page");
    EXPECT_EQ(attributes_of(page) & attributes, attributes) << attributes;
    SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST(FilesWin32, ReadOnlyFileLeftAlone) {
  temp_dir dir;
  dir.write("TAVU_hlas.htm", "old page");
  const std::string page = dir.file("TAVU_hlas.htm");
  ASSERT_TRUE(SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(replace_file(page, "new page", when_no_new_file::write_in_place),
            replace_result::not_writable);
  EXPECT_EQ(dir.read("TAVU_hlas.htm"), "old page");
  SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// While the program reads the settings file, others may still delete or replace it.
TEST(FilesWin32, OpenFileMayBeDeleted) {
  temp_dir dir;
  dir.write("ZUBRIKA.INI", "Power:QRP\r\nRuns:1\r\n");
  const std::string path = dir.file("ZUBRIKA.INI");
  oslink::file_reader file(path, oslink::final_link::refuse);
  ASSERT_TRUE(file.is_open());
  EXPECT_EQ(file.size_at_open(), 19u);
  EXPECT_TRUE(DeleteFileA(path.c_str()));
}

}  // namespace
}  // namespace zubrika
