#pragma once

namespace qq {

// Keeps this process's memory, which may hold a passphrase, a key or original values, out of
// crash dumps and away from other processes of the same user: no core file, and no debugger
// may attach where the system lets a process refuse it (Linux: not dumpable; macOS: ptrace
// denied). On Windows it stops the error report dialog and its dump. Call it early, before
// any secret is read. False when a step the system offers failed.
bool protectProcessMemory();

}  // namespace qq
