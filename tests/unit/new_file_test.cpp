#include "oslink/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "other_user.h"
#include "size_limit.h"
#endif

namespace zubrika {
namespace {

namespace fs = std::filesystem;
using oslink::new_file_result;

// What stands at a name before the program writes there; filled in by `plant`.
enum class planted { nothing, users_file, folder, link_to_file, dangling_link, pipe };

void plant(const temp_dir& dir, planted what, const std::string& name) {
  switch (what) {
    case planted::nothing:
      break;
    case planted::users_file:
      dir.write(name, "the user's own");
      break;
    case planted::folder:
      fs::create_directory(dir.path() / name);
      dir.write(name + "/inside", "the user's own");
      break;
    case planted::link_to_file:
      dir.write("linked", "the user's own");
      fs::create_symlink("linked", dir.path() / name);
      break;
    case planted::dangling_link:
      fs::create_symlink("nowhere", dir.path() / name);
      break;
    case planted::pipe:
#ifndef _WIN32
      ASSERT_EQ(mkfifo(dir.file(name).c_str(), 0644), 0);
#endif
      break;
  }
}

// The kinds of entry that the platform's tests can make: links and named pipes are
// the POSIX side's.
std::vector<planted> plantable(std::initializer_list<planted> all) {
  std::vector<planted> kept;
  for (planted what : all) {
#ifdef _WIN32
    if (what == planted::link_to_file || what == planted::dangling_link || what == planted::pipe) {
      continue;
    }
#endif
    kept.push_back(what);
  }
  return kept;
}

TEST(NewFile, MadeOnlyWhereNothingStands) {
  for (planted what : plantable({planted::nothing, planted::users_file, planted::folder,
                                 planted::link_to_file, planted::dangling_link})) {
    SCOPED_TRACE(static_cast<int>(what));
    temp_dir dir;
    plant(dir, what, "new");
    new_file_result made = oslink::write_new_file(dir.file("new"), "bytes\r\n", "");
    if (what == planted::nothing) {
      EXPECT_EQ(made, new_file_result::written);
      EXPECT_EQ(dir.read("new"), "bytes\r\n");
      continue;
    }
    EXPECT_EQ(made, new_file_result::name_taken);
    // Nothing was opened through the name: the user's bytes and links are as they were.
    const char* users_bytes = what == planted::users_file ? "new"
                              : what == planted::folder   ? "new/inside"
                                                          : "linked";
    if (what == planted::dangling_link) {
      EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
    } else {
      EXPECT_EQ(dir.read(users_bytes), "the user's own");
    }
  }
}

TEST(NewFile, FolderThatIsMissingTakesNoFile) {
  temp_dir dir;
  EXPECT_EQ(oslink::write_new_file(dir.file("missing/new"), "bytes", ""),
            new_file_result::not_created);
}

TEST(NewFile, WrittenInPlaceOverAnyLength) {
  for (const std::string& old : {std::string(), std::string("short"), std::string(10000, 'x')}) {
    temp_dir dir;
    dir.write("page", old);
    EXPECT_TRUE(oslink::write_in_place(dir.file("page"), "the new page\r\n"));
    EXPECT_EQ(dir.read("page"), "the new page\r\n") << old.size();
  }
}

TEST(NewFile, InPlaceOnlyOverARegularFile) {
  for (planted what : plantable({planted::nothing, planted::folder, planted::pipe})) {
    temp_dir dir;
    plant(dir, what, "page");
    // A named pipe without a reader must not hold the call up either.
    EXPECT_FALSE(oslink::write_in_place(dir.file("page"), "bytes")) << static_cast<int>(what);
    EXPECT_EQ(oslink::entry_at(dir.file("page")),
              what == planted::nothing ? oslink::entry_kind::none : oslink::entry_kind::other);
  }
}

TEST(NewFile, RenameOverAndRemove) {
  temp_dir dir;
  dir.write("new", "new bytes");
  dir.write("old", "old bytes");
  EXPECT_TRUE(oslink::rename_over(dir.file("new"), dir.file("old")));
  EXPECT_EQ(dir.read("old"), "new bytes");
  EXPECT_FALSE(fs::exists(dir.path() / "new"));
  EXPECT_FALSE(oslink::rename_over(dir.file("new"), dir.file("old")));
  EXPECT_TRUE(oslink::remove_file(dir.file("old")));
  EXPECT_FALSE(fs::exists(dir.path() / "old"));
  EXPECT_FALSE(oslink::remove_file(dir.file("old")));
}

TEST(LinkTarget, NamesBesideAFile) {
  struct row {
    std::string path, beside, name;
  };
  std::vector<row> rows = {
      {"TAVU_hlas.htm", ".x", "TAVU_hlas.htm"},
      {"shared/ZUBRIKA.INI", "shared/.x", "ZUBRIKA.INI"},
      {"/a/b/c", "/a/b/.x", "c"},
#ifdef _WIN32
      {"C:\\logs\\ZUBRIKA.INI", "C:\\logs\\.x", "ZUBRIKA.INI"},
      {"C:page.htm", "C:.x", "page.htm"},
#else
      {"odd\\name", ".x", "odd\\name"},  // a backslash is part of a POSIX name
#endif
  };
  for (const row& r : rows) {
    EXPECT_EQ(oslink::path_beside(r.path, ".x"), r.beside) << r.path;
    EXPECT_EQ(oslink::file_name_of(r.path), r.name) << r.path;
  }
}

TEST(LinkTarget, NoLinkLeadsToItself) {
  temp_dir dir;
  dir.write("file", "bytes");
  for (const char* name : {"file", "missing"}) {
    EXPECT_EQ(oslink::link_target(dir.file(name)), dir.file(name));
  }
  EXPECT_EQ(oslink::entry_at(dir.file("file")), oslink::entry_kind::regular_file);
  EXPECT_EQ(oslink::entry_at(dir.file("missing")), oslink::entry_kind::none);
  EXPECT_EQ(oslink::entry_at(dir.path().string()), oslink::entry_kind::other);
}

#ifndef _WIN32

TEST(LinkTarget, ChainsAreFollowedLinkByLink) {
  temp_dir dir;
  working_directory here(dir.path());
  fs::create_directories("shared/deeper");
  dir.write("shared/deeper/real", "bytes");
  fs::create_symlink("shared/hop", "start");        // relative to the working directory
  fs::create_symlink("deeper/real", "shared/hop");  // relative to shared/, not to here
  fs::create_symlink(dir.file("shared/deeper/real"), "absolute");
  fs::create_symlink("shared/deeper/not_yet", "dangling");
  fs::create_symlink("loop_b", "loop_a");
  fs::create_symlink("loop_a", "loop_b");

  EXPECT_EQ(oslink::link_target("start"), "shared/deeper/real");
  EXPECT_EQ(oslink::link_target("absolute"), dir.file("shared/deeper/real"));
  EXPECT_EQ(oslink::link_target("dangling"), "shared/deeper/not_yet");
  EXPECT_EQ(oslink::link_target("loop_a"), std::nullopt);
  EXPECT_EQ(oslink::entry_at("start"), oslink::entry_kind::other);  // the link itself
}

// A link is followed only when root, the running user or the owner of its folder
// made it; any other user could have planted it in a folder that anyone may write.
// Every link of a chain is judged, each at its own folder.
TEST(LinkTarget, OnlyTrustedLinksAreFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "giving links to other users needs root";
  struct row {
    const char* what;
    uid_t folder_owner;
    mode_t folder_bits;
    uid_t first_link_owner;   // the link at the name, in the working directory
    uid_t second_link_owner;  // a link it leads to, in the folder "inner" owned by root
    uid_t running_user;
    bool followed;
  };
  const row rows[] = {
      {"root's links", 0, 01777, 0, 0, 0, true},
      {"another user's link in a shared sticky folder", 0, 01777, nobody, 0, 0, false},
      {"another user's link in a shared open folder", 0, 0777, nobody, 0, 0, false},
      {"the folder owner's link", nobody, 0755, nobody, 0, 0, true},
      {"root's link in another user's folder", nobody, 0777, 0, 0, 0, true},
      {"another user's link further down the chain", 0, 01777, 0, nobody, 0, false},
      {"the running user's own link", 0, 01777, nobody, 0, nobody, true},
      {"a third user's link, run by a user", 0, 01777, daemon_user, 0, nobody, false},
      {"root's link in a third user's folder, run by a user", daemon_user, 01777, 0, 0, nobody,
       true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    temp_dir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string shared = dir.file("shared");
    fs::create_directories(shared + "/inner");
    dir.write("shared/inner/victim", "not to be touched");
    fs::create_symlink("inner/hop", shared + "/page");
    fs::create_symlink("victim", shared + "/inner/hop");
    ASSERT_EQ(lchown((shared + "/page").c_str(), r.first_link_owner, r.first_link_owner), 0);
    ASSERT_EQ(lchown((shared + "/inner/hop").c_str(), r.second_link_owner, 0), 0);
    ASSERT_EQ(chown(shared.c_str(), r.folder_owner, r.folder_owner), 0);
    ASSERT_EQ(chmod(shared.c_str(), r.folder_bits), 0);

    effective_user as(r.running_user);
    oslink::link_end end = oslink::follow_trusted_links(shared + "/page");
    EXPECT_EQ(end.foreign, !r.followed);
    EXPECT_EQ(end.path,
              r.followed ? std::optional<std::string>(shared + "/inner/victim") : std::nullopt);
    EXPECT_EQ(oslink::link_target(shared + "/page"), end.path);
  }
}

TEST(NewFilePosix, PermissionBitsOfTheFileReplaced) {
  const mode_t old_umask = umask(022);
  for (mode_t bits : {0600, 0640, 0666, 0444}) {
    temp_dir dir;
    dir.write("old", "old");
    ASSERT_EQ(chmod(dir.file("old").c_str(), bits), 0);
    ASSERT_EQ(oslink::write_new_file(dir.file("new"), "new", dir.file("old")),
              new_file_result::written);
    struct stat st;
    ASSERT_EQ(stat(dir.file("new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, bits) << std::oct << bits;
  }
  // Without a file to take after: the usual bits of a new file.
  umask(027);
  temp_dir dir;
  ASSERT_EQ(oslink::write_new_file(dir.file("new"), "new", ""), new_file_result::written);
  struct stat st;
  ASSERT_EQ(stat(dir.file("new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  umask(old_umask);
}

// A run as root in a user's folder leaves the user's file the user's. Only root can
// give a file to another user, so only then is there another owner to keep.
TEST(NewFilePosix, OwnerOfTheFileReplaced) {
  temp_dir dir;
  dir.write("old", "old");
  const uid_t owner = geteuid() == 0 ? 65534 : geteuid();
  const gid_t group = geteuid() == 0 ? 65534 : getegid();
  ASSERT_EQ(chown(dir.file("old").c_str(), owner, group), 0);
  ASSERT_EQ(oslink::write_new_file(dir.file("new"), "new", dir.file("old")),
            new_file_result::written);
  struct stat st;
  ASSERT_EQ(stat(dir.file("new").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
}

TEST(NewFilePosix, NotWrittenWhenNoByteFits) {
  temp_dir dir;
  dir.write("page", "old page");
  {
    file_size_limit limit(0);
    EXPECT_EQ(oslink::write_new_file(dir.file("new"), "bytes", ""), new_file_result::not_written);
    EXPECT_FALSE(oslink::write_in_place(dir.file("page"), "a longer new page"));
  }
  EXPECT_FALSE(fs::exists(dir.path() / "new"));  // removed again
}

#endif  // _WIN32

}  // namespace
}  // namespace zubrika
