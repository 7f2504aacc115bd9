// Another user for a part of a test (POSIX, the tests running as root).
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

namespace zubrika {

constexpr uid_t nobody = 65534;
constexpr uid_t daemon_user = 1;

// Runs a part of a test with another effective user id, as a program started by
// that user; root again afterwards.
class effective_user {
 public:
  explicit effective_user(uid_t user) { EXPECT_EQ(seteuid(user), 0); }
  ~effective_user() { EXPECT_EQ(seteuid(0), 0); }
  effective_user(const effective_user&) = delete;
  effective_user& operator=(const effective_user&) = delete;
};

}  // namespace zubrika
