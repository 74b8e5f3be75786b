#include "storage/process_protection.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace qq {
namespace {

#if defined(__linux__)
// The protection lasts for the whole process, so it is taken in a child, which reports what
// it finds through its exit status and leaves the test runner as it was.
TEST(ProcessProtection, LeavesTheProcessNotDumpableAndWithoutCoreFiles) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const bool protectedNow = protectProcessMemory();
    rlimit core{};
    const bool noCore =
        getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_cur == 0 && core.rlim_max == 0;
    const bool notDumpable = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
    _exit((protectedNow ? 0 : 1) | (noCore ? 0 : 2) | (notDumpable ? 0 : 4));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
}  // namespace qq
