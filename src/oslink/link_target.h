// Where a file name leads: symbolic links followed, what stands there, names beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oslink {

// The path that `path` leads to once its symbolic links are followed, link by link
// (a link's relative text counts from the link's own folder); `path` itself when it
// is no link. The end of the chain need not exist (a dangling link leads to the
// name it holds). Nothing when the chain never ends (a loop) or a link cannot be read,
// and nothing at a link that follow_trusted_links would not follow.
std::optional<std::string> link_target(const std::string& path);

struct link_end {
  std::optional<std::string> path;  // as link_target answers
  bool foreign = false;             // the chain met a link of another user, not followed
};

// Like link_target, taking only links that the running user may trust: owned by root,
// by the running (effective) user, or by the owner of the folder that holds the link
// (the rule the kernel applies in folders that anyone may write). Each link is judged
// at the folder where it stands; the folders inside a link's text are left to the
// system. On Windows every link is trusted.
link_end follow_trusted_links(const std::string& path);

enum class entry_kind { none, regular_file, other };

// What stands at `path` itself, a link not followed: nothing, a regular file, or
// anything else (a folder, a link, a pipe, a device, or a path that cannot be examined).
entry_kind entry_at(const std::string& path);

// The path of `name` in the folder that holds `path`.
std::string path_beside(const std::string& path, std::string_view name);

// The last component of `path`: the file's own name.
std::string_view file_name_of(const std::string& path);

}  // namespace oslink
