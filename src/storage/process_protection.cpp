#include "storage/process_protection.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/resource.h>
#endif
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#if defined(__APPLE__)
#include <sys/ptrace.h>
#include <sys/types.h>
#endif

namespace qq {

namespace {

#if !defined(_WIN32)
bool noCoreFiles() {
  const rlimit none{0, 0};
  return setrlimit(RLIMIT_CORE, &none) == 0;
}
#endif

}  // namespace

bool protectProcessMemory() {
#if defined(__linux__)
  // Not dumpable also means another process of the user cannot ptrace or read /proc/<pid>/mem.
  const bool notDumpable = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
  return noCoreFiles() && notDumpable;
#elif defined(__APPLE__)
  // Denying attach ends the process if a debugger is attached already, which is what we want
  // for a process holding secrets.
  const bool denied = ptrace(PT_DENY_ATTACH, 0, nullptr, 0) == 0;
  return noCoreFiles() && denied;
#elif defined(_WIN32)
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  return true;
#else
  return noCoreFiles();
#endif
}

}  // namespace qq
