#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "link_target.h"

namespace oslink {

namespace {

// As many links as the system itself follows in one path before it calls it a loop.
constexpr int max_links = 40;

std::optional<std::string> link_text(const std::string& path, std::size_t size_hint) {
  std::vector<char> buffer(size_hint + 2);
  for (;;) {
    ssize_t got = readlink(path.c_str(), buffer.data(), buffer.size());
    if (got < 0) return std::nullopt;
    if (static_cast<std::size_t>(got) < buffer.size()) return std::string(buffer.data(), got);
    buffer.resize(buffer.size() * 2);  // the link grew since it was examined
  }
}

// Root, the running user, or whoever owns the folder holding the link: none of them
// could be fooled by it, since each could change that folder anyway.
bool is_trusted_link(const std::string& link, const struct stat& link_st) {
  if (link_st.st_uid == 0 || link_st.st_uid == geteuid()) return true;
  struct stat folder;
  return stat(path_beside(link, ".").c_str(), &folder) == 0 && folder.st_uid == link_st.st_uid;
}

}  // namespace

link_end follow_trusted_links(const std::string& path) {
  std::string current = path;
  for (int links = 0; links <= max_links; ++links) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {current, false};
    if (!is_trusted_link(current, st)) return {std::nullopt, true};
    std::optional<std::string> text = link_text(current, static_cast<std::size_t>(st.st_size));
    if (!text || text->empty()) return {};
    current = (*text)[0] == '/' ? *text : path_beside(current, *text);
  }
  return {};
}

std::optional<std::string> link_target(const std::string& path) {
  return follow_trusted_links(path).path;
}

entry_kind entry_at(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? entry_kind::none : entry_kind::other;
  return S_ISREG(st.st_mode) ? entry_kind::regular_file : entry_kind::other;
}

std::string path_beside(const std::string& path, std::string_view name) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return std::string(name);
  return path.substr(0, slash + 1).append(name);
}

std::string_view file_name_of(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? std::string_view(path)
                                    : std::string_view(path).substr(slash + 1);
}

}  // namespace oslink
